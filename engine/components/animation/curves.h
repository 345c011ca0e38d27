#pragma once
// Easing curves: maps of progress t in [0, 1] onto eased progress, with transform(0) = 0 and
// transform(1) = 1. Input outside [0, 1] is clamped; NaN counts as 0.
//
// The Material 3 set (linear, standard, emphasized and their accelerate and decelerate forms)
// is available as ready-made curves.
#include <array>

namespace ve {

class Curve {
 public:
  virtual ~Curve() = default;
  double transform(double t) const;

 protected:
  virtual double transformInternal(double t) const = 0;
};

class LinearCurve final : public Curve {
 protected:
  double transformInternal(double t) const override { return t; }
};

// A cubic Bézier from (0, 0) to (1, 1) with control points (a, b) and (c, d), as CSS's
// cubic-bezier() defines it; a and c must lie in [0, 1].
class CubicCurve final : public Curve {
 public:
  constexpr CubicCurve(double a, double b, double c, double d) : a_(a), b_(b), c_(c), d_(d) {}

 protected:
  double transformInternal(double t) const override;

 private:
  double a_, b_, c_, d_;
};

// Two cubic Béziers joined at a midpoint: the start, two controls, the midpoint, two controls,
// then (1, 1). Material 3's emphasized easing is one.
class ThreePointCubicCurve final : public Curve {
 public:
  struct Point {
    double x, y;
  };
  constexpr ThreePointCubicCurve(Point a1, Point b1, Point midpoint, Point a2, Point b2)
      : a1_(a1), b1_(b1), mid_(midpoint), a2_(a2), b2_(b2) {}

 protected:
  double transformInternal(double t) const override;

 private:
  Point a1_, b1_, mid_, a2_, b2_;
};

namespace curves {
const Curve& linear();
const Curve& standard();
const Curve& standardAccelerate();
const Curve& standardDecelerate();
const Curve& emphasized();
const Curve& emphasizedAccelerate();
const Curve& emphasizedDecelerate();
}  // namespace curves

}  // namespace ve
