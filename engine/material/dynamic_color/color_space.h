#pragma once
// sRGB, linear RGB, CIE XYZ and CIE L*, as the dynamic-colour maths needs them.
//
// Linear components and Y are on a 0-100 scale (not 0-1), matching the CAM16 formulas that
// consume them. The white point is D65 (Y = 100). Conversions back to 8-bit sRGB round to
// the nearest step and clamp to 0-255, so out-of-gamut input gives the nearest channel value
// rather than wrapping.
#include <array>
#include <cstdint>

#include "engine/base/color.h"

namespace ve::dynamic_color {

using Vec3 = std::array<double, 3>;

// One 8-bit sRGB channel to linear light, 0-100.
double linearized(int channel);
// Linear light (0-100) to an 8-bit sRGB channel, rounded and clamped.
int delinearized(double linear);
// Linear light (0-100) to the sRGB channel as a real number on 0-255, neither rounded nor clamped.
double delinearizedExact(double linear);

// Linear RGB (0-100 each) to an opaque colour.
Color colorFromLinearRgb(const Vec3& linear);
// CIE XYZ (D65, Y 0-100) to an opaque colour.
Color colorFromXyz(const Vec3& xyz);
Vec3 xyzFromColor(Color c);

double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromColor(Color c);
// The grey of lightness `lstar`.
Color colorFromLstar(double lstar);

// Luminance weights of linear R, G and B (the Y row of the sRGB to XYZ matrix).
inline constexpr Vec3 kLuminanceFromLinearRgb = {0.2126, 0.7152, 0.0722};

}  // namespace ve::dynamic_color
