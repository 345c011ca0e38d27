#pragma once
// The CAM16 viewing conditions the colour system is defined under: D65 white, an adapting
// luminance of 200 lux's worth (from an L* 50 grey), an L* 50 background and an average
// surround, without discounting the illuminant. Every HCT value is relative to these.
#include <array>

namespace ve::dynamic_color {

struct ViewingConditions {
  double n = 0;    // background luminance relative to white
  double aw = 0;   // achromatic response of white
  double nbb = 0;  // brightness and chromatic induction factors
  double ncb = 0;
  double c = 0;    // surround exponent
  double nc = 0;   // chromatic induction
  std::array<double, 3> rgbD{};  // degree-of-adaptation factors per cone response
  double fl = 0;   // luminance-level adaptation
  double fLRoot = 0;
  double z = 0;    // base exponent

  static const ViewingConditions& standard();
};

}  // namespace ve::dynamic_color
