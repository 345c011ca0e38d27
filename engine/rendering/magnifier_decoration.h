#pragma once
// How a magnifier's lens looks around the magnified pixels: its shape (the clip), a border
// drawn inside the shape's edge, and shadows drawn around it, outside the clip.
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/rendering/border_radius.h"
#include "engine/rendering/box_decoration.h"

namespace ve {

struct MagnifierDecoration {
  BoxShape shape = BoxShape::circle;  // the circle is the largest one centred in the box
  BorderRadius borderRadius{};        // rectangles only
  BorderSide border = BorderSide::none();
  std::vector<BoxShadow> shadows{};
  bool operator==(const MagnifierDecoration& o) const;

  // The lens's outline for a box at `rect`.
  RRect outline(const Rect& rect) const;
  // Where the lens draws, for a box of `size`: the box grown by its shadows.
  Rect paintBounds(Size size) const;
};

}  // namespace ve
