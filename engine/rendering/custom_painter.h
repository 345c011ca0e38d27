#pragma once
// Drawing code supplied by a component: a painter paints a size on a canvas, and tells
// whether replacing an older painter by it changes the picture.
#include "engine/graphics/canvas.h"

namespace ve {

class CustomPainter {
 public:
  virtual ~CustomPainter() = default;
  // Paints with (0, 0) at the box's top-left.
  virtual void paint(Canvas& canvas, Size size) const = 0;
  // Called when a new painter replaces `old` (of any type); true repaints.
  virtual bool shouldRepaint(const CustomPainter& old) const = 0;
  // Whether a point (box coordinates) hits the painting; all of the box by default.
  virtual bool hitTest(Offset position) const { return true; }
  // Where the painter draws; the box's own rect by default.
  virtual Rect paintBounds(Size size) const { return Rect::fromOffsetSize({}, size); }
};

}  // namespace ve
