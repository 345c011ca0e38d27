#pragma once
// A tonal palette: one hue and one chroma at every tone from 0 to 100. Tones where sRGB
// cannot show the chroma get the highest it can at that hue.
#include "engine/base/color.h"

namespace ve::dynamic_color {

struct TonalPalette {
  double hue = 0;
  double chroma = 0;

  // Tone is not rounded: 40.5 is a colour of its own.
  Color tone(double t) const;
};

}  // namespace ve::dynamic_color
