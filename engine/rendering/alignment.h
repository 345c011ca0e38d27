#pragma once
// A point inside a rectangle, from (-1, -1) at the top-left to (1, 1) at the bottom-right.
#include "engine/base/geometry.h"

namespace ve {

struct Alignment {
  double x = 0, y = 0;
  constexpr bool operator==(const Alignment&) const = default;

  // Where a child of size `child` goes inside `parent` so that this point of both coincides.
  constexpr Offset inscribe(Size parent, Size child) const {
    return {(parent.width - child.width) * (x + 1) / 2, (parent.height - child.height) * (y + 1) / 2};
  }
  constexpr Offset withinRect(const Rect& r) const {
    return {r.left + r.width() * (x + 1) / 2, r.top + r.height() * (y + 1) / 2};
  }

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }
};

}  // namespace ve
