#pragma once
// HCT: hue and chroma from CAM16 (standard viewing conditions), tone from CIE L*. Tone alone
// decides contrast between two colours, which is why schemes are built on it.
//
// An Hct is always the measurement of a real sRGB colour: from() solves for the colour first
// and measures that, so asking for a chroma sRGB cannot show returns the (lower) chroma it got.
#include "engine/base/color.h"

namespace ve::dynamic_color {

struct Hct {
  double hue = 0;     // degrees, [0, 360)
  double chroma = 0;  // >= 0
  double tone = 0;    // 0 (black) to 100 (white)
  Color color = colors::black;  // opaque; what the three figures describe

  // Measures a colour; its alpha is ignored and the stored colour is made opaque.
  static Hct fromColor(Color c);
  // The colour of this hue and tone with the chroma closest to `chroma` (see hct_solver.h).
  static Hct from(double hue, double chroma, double tone);
};

}  // namespace ve::dynamic_color
