#pragma once
// How a decorated box paints itself: a fill, a border, corner radii or a circle, and shadows.
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/graphics/canvas.h"
#include "engine/rendering/border_radius.h"
#include "engine/rendering/border_side.h"

namespace ve {

enum class BoxShape { rectangle, circle };

struct BoxDecoration {
  std::optional<Color> color{};
  BorderSide border = BorderSide::none();  // the same on every side, drawn inside the box
  BorderRadius borderRadius{};  // rectangles only
  BoxShape shape = BoxShape::rectangle;
  std::vector<BoxShadow> shadows{};
  bool operator==(const BoxDecoration& o) const;

  // Where the decoration draws, for a box of `size`: the box grown by its shadows.
  Rect paintBounds(Size size) const;
  void paint(Canvas& canvas, const Rect& rect) const;
  // Whether `point` (box coordinates) lies inside the shape.
  bool hitTest(Size size, Offset point) const;
};

}  // namespace ve
