#pragma once
// A rectangle of whole device pixels, [left, right) x [top, bottom).
#include <algorithm>
#include <cmath>

#include "engine/base/geometry.h"

namespace ve {

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const IntRect&) const = default;

  IntRect intersect(const IntRect& o) const {
    IntRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.isEmpty() ? IntRect{} : r;
  }
  IntRect inflate(int d) const { return {left - d, top - d, right + d, bottom + d}; }
  Rect toRect() const { return {double(left), double(top), double(right), double(bottom)}; }

  // The pixels a rect touches, limited to `limit` (NaN or empty gives an empty result). The
  // limit keeps huge finite coordinates from overflowing int.
  static IntRect roundOut(const Rect& r, const IntRect& limit) {
    if (!(r.right > r.left && r.bottom > r.top)) return {};
    double l = std::max(std::floor(r.left), double(limit.left));
    double t = std::max(std::floor(r.top), double(limit.top));
    double rt = std::min(std::ceil(r.right), double(limit.right));
    double b = std::min(std::ceil(r.bottom), double(limit.bottom));
    if (!(rt > l && b > t)) return {};
    return {int(l), int(t), int(rt), int(b)};
  }
};

}  // namespace ve
