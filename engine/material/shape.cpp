/*
 * Turns an outline into a rounded rectangle for a given rect, and blends two outlines.
 */
#include "engine/material/shape.h"

#include <algorithm>
#include <cmath>

namespace ve {
namespace {

// NaN needs its own test because std::clamp would pass it through; it counts as 0, which gives a's
// shape.
double clampT(double t) { return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0); }
double mix(double a, double b, double t) { return a + (b - a) * t; }
Radius mix(Radius a, Radius b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }

}  // namespace

RRect OutlinedShape::toRRect(const Rect& rect) const {
  switch (kind) {
    case Kind::rectangle: return {rect, topLeft, topRight, bottomRight, bottomLeft};
    // A 100 by 40 rect gets radius 20, so the short ends are half circles.
    case Kind::stadium: return RRect::circular(rect, std::min(rect.width(), rect.height()) / 2);
    case Kind::circle: {
      const double d = std::min(rect.width(), rect.height());
      return RRect::circular(Rect::fromCenter(rect.center(), d, d), d / 2);
    }
  }
  return RRect(rect);
}

OutlinedShape OutlinedShape::lerp(const OutlinedShape& a, const OutlinedShape& b, double t) {
  t = clampT(t);
  // The chosen side supplies the kind, and also the radii when the kinds differ.
  OutlinedShape r = t < 0.5 ? a : b;
  if (a.kind == b.kind) {
    r.topLeft = mix(a.topLeft, b.topLeft, t);
    r.topRight = mix(a.topRight, b.topRight, t);
    r.bottomRight = mix(a.bottomRight, b.bottomRight, t);
    r.bottomLeft = mix(a.bottomLeft, b.bottomLeft, t);
  }
  // Blended even when the kinds differ.
  r.side = BorderSide::lerp(a.side, b.side, t);
  return r;
}

}  // namespace ve
