#pragma once
// CAM16 colour appearance of an sRGB colour under the standard viewing conditions: the hue
// angle and chroma that HCT uses. Only the forward direction lives here; going back from
// hue, chroma and tone to sRGB is the solver's job (hct_solver.h).
#include "engine/base/color.h"

namespace ve::dynamic_color {

struct Cam16 {
  double hue = 0;     // degrees, [0, 360)
  double chroma = 0;  // 0 for greys; about 120 at most in sRGB
  double j = 0;       // lightness, 0-100

  // The colour's alpha is ignored.
  static Cam16 fromColor(Color c);
};

// Degrees into [0, 360).
double sanitizeDegrees(double degrees);

}  // namespace ve::dynamic_color
