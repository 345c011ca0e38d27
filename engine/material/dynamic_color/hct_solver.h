#pragma once
// From HCT back to sRGB: the colour with the given CAM16 hue and L* tone and the chroma
// closest to the one asked for. When sRGB cannot show that chroma at that hue and tone, the
// answer keeps hue and tone and takes the highest chroma that fits (on the gamut's surface).
//
// Tones at or below 0.0001 or at or above 99.9999, and chromas below 0.0001, give the grey of
// that tone. Hue is taken modulo 360; NaN or infinity in any input gives black.
#include "engine/base/color.h"

namespace ve::dynamic_color {

Color solveHct(double hueDegrees, double chroma, double tone);

}  // namespace ve::dynamic_color
