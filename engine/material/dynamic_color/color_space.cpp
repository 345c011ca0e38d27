/*
 * Converts between 8-bit sRGB, linear light, XYZ and L*. Going in, channels are linearized and
 * multiplied by a matrix; coming out, the inverse matrix is followed by delinearized(), which
 * rounds and clamps. Lightness depends on Y alone, through labF and its inverse.
 */
#include "engine/material/dynamic_color/color_space.h"

#include <algorithm>
#include <cmath>

#include "engine/material/dynamic_color/rounding.h"
#include "engine/material/dynamic_color/color_math.h"

namespace ve::dynamic_color {
namespace {

// sRGB primaries under D65, rows give X, Y and Z. The Y row is exactly the luminance weights.
constexpr double kXyzFromLinearRgb[3][3] = {
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
};
// The inverse of the matrix above; the two must change together or colours will not survive a
// round trip.
constexpr double kLinearRgbFromXyz[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
};

// CIE L*'s cube-root curve and its inverse, with the linear part near black.
constexpr double kEpsilon = 216.0 / 24389.0;
// With these two constants the branches of labF meet: at kEpsilon, kKappa * t is 8 and (8 + 16) /
// 116 equals 6 / 29, the cube root of kEpsilon.
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t) { return t > kEpsilon ? std::pow(t, 1.0 / 3.0) : (kKappa * t + 16) / 116; }

double labInverseF(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kEpsilon ? ft3 : (116 * ft - 16) / kKappa;
}


}  // namespace

double linearized(int channel) {
  const double normalized = channel / 255.0;
  // The threshold is 12.92 * 0.0031308, the point where delinearizedExact changes branch. Channels
  // 0 to 10 take the linear part.
  if (normalized <= 0.040449936) return normalized / 12.92 * 100.0;
  return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedExact(double linear) {
  const double normalized = linear / 100.0;
  // Negative input takes the linear branch, so pow never sees a negative base.
  const double v = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return v * 255.0;
}

int delinearized(double linear) {
  const double v = delinearizedExact(linear);
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 255) return 255;
  // The range checks come first because converting a double that does not fit an int is undefined.
  return int(roundHalfUp(v));
}

Color colorFromLinearRgb(const Vec3& linear) {
  return Color::fromARGB(255, delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Color colorFromXyz(const Vec3& xyz) { return colorFromLinearRgb(times(kLinearRgbFromXyz, xyz)); }

Vec3 xyzFromColor(Color c) {
  return times(kXyzFromLinearRgb, {linearized(c.red()), linearized(c.green()), linearized(c.blue())});
}

double yFromLstar(double lstar) { return 100.0 * labInverseF((lstar + 16.0) / 116.0); }

double lstarFromY(double y) { return labF(y / 100.0) * 116.0 - 16.0; }

double lstarFromColor(Color c) { return 116.0 * labF(xyzFromColor(c)[1] / 100.0) - 16.0; }

Color colorFromLstar(double lstar) {
  // The luminance weights add up to 1, so a grey's linear channels all equal its Y and one value
  // serves for the three.
  const int v = delinearized(yFromLstar(lstar));
  return Color::fromARGB(255, v, v, v);
}

}  // namespace ve::dynamic_color
