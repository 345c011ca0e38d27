/*
 * Works out a label's top-left corner from the control's rectangle: position() asks below() for
 * the side, then keeps x inside the margins.
 */
#include "engine/material/tooltip_position.h"

#include <algorithm>

namespace ve {

bool TooltipPlacement::below(Size overlay, Size label) const {
  const double centre = target.center().dy;
  const bool fitsBelow = centre + verticalOffset + label.height <= overlay.height - margin.bottom;
  const bool fitsAbove = centre - verticalOffset - label.height >= margin.top;
  // With room on neither side the preferred one is kept: !fitsAbove makes the first branch true,
  // and a false fitsBelow makes the second false.
  return preferBelow ? fitsBelow || !fitsAbove : !fitsAbove && fitsBelow;
}

Offset TooltipPlacement::position(Size overlay, Size label) const {
  const Offset centre = target.center();
  const double y = below(overlay, label) ? centre.dy + verticalOffset : centre.dy - verticalOffset - label.height;
  // Centred on the control, then pushed inside the margins (the left one wins when it cannot fit).
  double x = centre.dx - label.width / 2;
  x = std::min(x, overlay.width - margin.right - label.width);
  x = std::max(x, margin.left);
  return {x, y};
}

BoxConstraints TooltipPositionDelegate::constraintsForChild(const BoxConstraints& constraints) const {
  // Loosened first, so the overlay's minima cannot force the label to fill it.
  return constraints.loosen().deflate(placement_.margin);
}

}  // namespace ve
