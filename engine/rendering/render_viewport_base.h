#pragma once
// What every scrolling viewport shares: the axis direction and the scroll offset it follows,
// listening to that offset, where content at a place along the axis is painted, and how far the
// painted content moved since the last paint (for a scroll copy, repaint/scroll_blit.h). It
// clips its children to its own box.
//
// A subclass says what an offset change needs (offsetChanged()), calls takeViewportSize() in
// its layout and notePainted() when it paints.
#include <limits>
#include <memory>

#include "engine/rendering/axis_direction.h"
#include "engine/rendering/render_box.h"
#include "engine/rendering/viewport_offset.h"

namespace ve {

class RenderViewportBase : public RenderBox {
 public:
  RenderViewportBase(AxisDirection direction, std::shared_ptr<ViewportOffset> offset);
  ~RenderViewportBase() override;

  AxisDirection axisDirection() const { return direction_; }
  void setAxisDirection(AxisDirection d);
  ViewportOffset& offset() const { return *offset_; }
  void setOffset(std::shared_ptr<ViewportOffset> offset);

  std::optional<Offset> scrollDeltaSinceLastPaint() const override;

 protected:
  // The offset's pixels changed (the subclass has asked for a scroll copy already).
  virtual void offsetChanged() = 0;
  // Takes the biggest size the constraints allow (they must be bounded along the axis), tells
  // the offset the viewport's extent and returns it.
  double takeViewportSize();
  // Where a child `layoutOffset` from the content's start, `childExtent` long, is painted.
  Offset paintOffsetFor(double layoutOffset, double childExtent) const;
  // Call at the start of paint(): the pixels the next scroll delta counts from.
  void notePainted() { paintedPixels_ = offset_->pixels(); }
  std::optional<Rect> childClip() const override { return paintBounds(); }

  AxisDirection direction_;
  std::shared_ptr<ViewportOffset> offset_;

 private:
  void listen();
  void unlisten();

  ListenerId listener_ = 0;
  double paintedPixels_ = std::numeric_limits<double>::quiet_NaN();  // the offset last painted at
};

}  // namespace ve
