/*
 * Derives the constants of the CAM16 colour model from a white point, an adapting luminance, a
 * background and a surround. White itself is taken into cone space, adapted and compressed, and
 * its achromatic response is kept as a reference. The set is computed on first use and then shared
 * read-only.
 */
#include "engine/material/dynamic_color/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/material/dynamic_color/color_space.h"
#include "engine/material/dynamic_color/color_math.h"

namespace ve::dynamic_color {
namespace {

ViewingConditions make() {
  constexpr std::array<double, 3> white = {95.047, 100.0, 108.883};  // D65, Y = 100
  const double adaptingLuminance = (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0;
  constexpr double backgroundLstar = 50.0;
  constexpr double surround = 2.0;

  // White in cone space (the CAT16 matrix).
  const double rW = white[0] * 0.401288 + white[1] * 0.650173 + white[2] * -0.051461;
  const double gW = white[0] * -0.250268 + white[1] * 1.204414 + white[2] * 0.045854;
  const double bW = white[0] * -0.002079 + white[1] * 0.048952 + white[2] * 0.953127;

  ViewingConditions vc;
  const double f = 0.8 + surround / 10.0;
  // A surround of 2 makes f 1.0, which takes the first branch and gives a c of 0.69.
  vc.c = f >= 0.9 ? mix(0.59, 0.69, (f - 0.9) * 10.0) : mix(0.525, 0.59, (f - 0.8) * 10.0);
  const double d = std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
  vc.nc = f;
  // With d at 1 each factor would bring white to exactly 100 in its cone. Here d is about 0.845,
  // so adaptation is partial and the first factor is about 1.02.
  vc.rgbD = {d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d, d * (100.0 / bW) + 1.0 - d};
  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  vc.n = yFromLstar(backgroundLstar) / white[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;
  const double rF = std::pow((vc.fl * vc.rgbD[0] * rW) / 100.0, 0.42);
  const double gF = std::pow((vc.fl * vc.rgbD[1] * gW) / 100.0, 0.42);
  const double bF = std::pow((vc.fl * vc.rgbD[2] * bW) / 100.0, 0.42);
  const double rA = (400.0 * rF) / (rF + 27.13);
  const double gA = (400.0 * gF) / (gF + 27.13);
  const double bA = (400.0 * bF) / (bF + 27.13);
  // Depends on fl, rgbD and nbb, so those must be set before this point.
  vc.aw = (2.0 * rA + gA + 0.05 * bA) * vc.nbb;
  vc.fLRoot = std::pow(vc.fl, 0.25);
  return vc;
}

}  // namespace

const ViewingConditions& ViewingConditions::standard() {
  static const ViewingConditions conditions = make();
  return conditions;
}

}  // namespace ve::dynamic_color
