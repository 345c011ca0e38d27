#pragma once
// Tweens: the values between a begin and an end, for animations. lerp(t) is begin at t = 0 and
// end at t = 1; t outside [0, 1] extrapolates (numbers, offsets, sizes, rects) or clamps
// (colours).
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/components/animation/curves.h"

namespace ve {

inline double lerpValue(double a, double b, double t) { return a + (b - a) * t; }
inline Color lerpValue(Color a, Color b, double t) { return Color::lerp(a, b, t); }
inline Offset lerpValue(Offset a, Offset b, double t) {
  return {lerpValue(a.dx, b.dx, t), lerpValue(a.dy, b.dy, t)};
}
inline Size lerpValue(Size a, Size b, double t) {
  return {lerpValue(a.width, b.width, t), lerpValue(a.height, b.height, t)};
}
inline Rect lerpValue(const Rect& a, const Rect& b, double t) {
  return {lerpValue(a.left, b.left, t), lerpValue(a.top, b.top, t), lerpValue(a.right, b.right, t),
          lerpValue(a.bottom, b.bottom, t)};
}

template <class T>
struct Tween {
  T begin{};
  T end{};
  T lerp(double t) const { return lerpValue(begin, end, t); }
  // The value at progress t through `curve`.
  T transform(double t, const Curve& curve = curves::linear()) const { return lerp(curve.transform(t)); }
};

}  // namespace ve
