/*
 * Compares magnifier decorations, builds the lens outline and finds how far the lens paints,
 * borrowing the shadow reach from BoxDecoration.
 */
#include "engine/rendering/magnifier_decoration.h"

#include <algorithm>

namespace ve {

bool MagnifierDecoration::operator==(const MagnifierDecoration& o) const {
  // Shadows match pairwise, so their order and number count too.
  auto sameShadow = [](const BoxShadow& a, const BoxShadow& b) {
    return a.color == b.color && a.offset == b.offset && a.blurRadius == b.blurRadius && a.spreadRadius == b.spreadRadius;
  };
  return shape == o.shape && borderRadius == o.borderRadius && border == o.border &&
         std::equal(shadows.begin(), shadows.end(), o.shadows.begin(), o.shadows.end(), sameShadow);
}

RRect MagnifierDecoration::outline(const Rect& rect) const {
  if (shape == BoxShape::rectangle) return borderRadius.toRRect(rect);
  // Half the shorter side: an 80 by 60 box gets radius 30.
  const double radius = std::min(rect.width(), rect.height()) / 2;
  return RRect::circular(Rect::fromCircle(rect.center(), radius), radius);
}

Rect MagnifierDecoration::paintBounds(Size size) const {
  // The same reach as a decorated box's shadows.
  return BoxDecoration{.shadows = shadows}.paintBounds(size);
}

}  // namespace ve
