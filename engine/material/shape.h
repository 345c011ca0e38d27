#pragma once
// The outline of a surface: a rectangle with per-corner radii, a stadium (ends fully rounded,
// whatever the size) or a circle, with an optional border side drawn inside the outline.
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/rendering/border_side.h"

namespace ve {

struct OutlinedShape {
  enum class Kind { rectangle, stadium, circle };
  Kind kind = Kind::rectangle;
  Radius topLeft, topRight, bottomRight, bottomLeft;  // rectangle only
  BorderSide side = BorderSide::none();

  static OutlinedShape rectangle(BorderSide side = BorderSide::none()) { return withKind(Kind::rectangle, side); }
  static OutlinedShape rounded(double radius, BorderSide side = BorderSide::none()) {
    const Radius r = Radius::circular(radius);
    return {Kind::rectangle, r, r, r, r, side};
  }
  static OutlinedShape stadium(BorderSide side = BorderSide::none()) { return withKind(Kind::stadium, side); }
  static OutlinedShape circle(BorderSide side = BorderSide::none()) { return withKind(Kind::circle, side); }

  OutlinedShape withSide(BorderSide s) const {
    OutlinedShape r = *this;
    r.side = s;
    return r;
  }
  // The outline laid on `rect`: a stadium's radius is half the shorter side, a circle is the
  // largest one centred in the rect.
  RRect toRRect(const Rect& rect) const;
  bool operator==(const OutlinedShape&) const = default;

  // Radii and side blend when both have the same kind; otherwise the kind switches at 0.5.
  static OutlinedShape lerp(const OutlinedShape& a, const OutlinedShape& b, double t);

 private:
  static OutlinedShape withKind(Kind kind, BorderSide side) {
    OutlinedShape s;
    s.kind = kind;
    s.side = side;
    return s;
  }
};

}  // namespace ve
