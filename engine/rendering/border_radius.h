/*
 * Holds four corner radii and combines them with a rectangle into an RRect.
 */
#pragma once
// Per-corner radii of a rounded rectangle.
#include "engine/base/geometry.h"

namespace ve {

struct BorderRadius {
  Radius topLeft, topRight, bottomRight, bottomLeft;
  constexpr bool operator==(const BorderRadius&) const = default;
  static constexpr BorderRadius all(Radius r) { return {r, r, r, r}; }
  static constexpr BorderRadius circular(double r) { return all(Radius::circular(r)); }
  constexpr bool isZero() const {
    return topLeft.isZero() && topRight.isZero() && bottomRight.isZero() && bottomLeft.isZero();
  }
  // The radii go in clockwise from the top-left, as given: nothing here scales them down to fit a
  // small rectangle.
  constexpr RRect toRRect(const Rect& r) const { return {r, topLeft, topRight, bottomRight, bottomLeft}; }
};

}  // namespace ve
