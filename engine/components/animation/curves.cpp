#include "engine/components/animation/curves.h"

#include <algorithm>
#include <cmath>

namespace ve {

namespace {

// The coordinate of a cubic Bézier with end points 0 and 1 and controls p1, p2 at parameter s.
double bezier(double p1, double p2, double s) {
  const double r = 1 - s;
  return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

// The y of the curve through (0, 0), (x1, y1), (x2, y2), (1, 1) where its x is `x`. x(s) is
// monotonic for controls in [0, 1], so bisection finds s; 40 halvings reach 1e-12.
double solveCubic(double x1, double y1, double x2, double y2, double x) {
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    if (bezier(x1, x2, mid) < x) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return bezier(y1, y2, (lo + hi) / 2);
}

}  // namespace

double Curve::transform(double t) const {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  return transformInternal(t);
}

double CubicCurve::transformInternal(double t) const { return solveCubic(a_, b_, c_, d_, t); }

double ThreePointCubicCurve::transformInternal(double t) const {
  // Each half is scaled to the unit square, solved there and scaled back.
  if (t < mid_.x) {
    const double sx = mid_.x, sy = mid_.y;
    return sy * solveCubic(a1_.x / sx, a1_.y / sy, b1_.x / sx, b1_.y / sy, t / sx);
  }
  const double sx = 1 - mid_.x, sy = 1 - mid_.y;
  return mid_.y + sy * solveCubic((a2_.x - mid_.x) / sx, (a2_.y - mid_.y) / sy, (b2_.x - mid_.x) / sx,
                                  (b2_.y - mid_.y) / sy, (t - mid_.x) / sx);
}

namespace curves {

// Material 3's easing set.
const Curve& linear() {
  static const LinearCurve c;
  return c;
}
const Curve& standard() {
  static const CubicCurve c(0.2, 0.0, 0.0, 1.0);
  return c;
}
const Curve& standardAccelerate() {
  static const CubicCurve c(0.3, 0.0, 1.0, 1.0);
  return c;
}
const Curve& standardDecelerate() {
  static const CubicCurve c(0.0, 0.0, 0.0, 1.0);
  return c;
}
const Curve& emphasized() {
  static const ThreePointCubicCurve c({0.05, 0.0}, {0.133333, 0.06}, {0.166666, 0.4}, {0.208333, 0.82}, {0.25, 1.0});
  return c;
}
const Curve& emphasizedAccelerate() {
  static const CubicCurve c(0.3, 0.0, 0.8, 0.15);
  return c;
}
const Curve& emphasizedDecelerate() {
  static const CubicCurve c(0.05, 0.7, 0.1, 1.0);
  return c;
}

}  // namespace curves

}  // namespace ve
