/*
 * Measures the hue, chroma and lightness of a colour by running the CAM16 model forwards. The
 * colour goes to XYZ, then to cone responses that are discounted and compressed by adapted(), then
 * to two opponent axes whose angle is the hue. Lightness has to be worked out before chroma, which
 * is scaled by it.
 */
#include "engine/material/dynamic_color/cam16.h"

#include <cmath>
#include <numbers>

#include "engine/material/dynamic_color/color_space.h"
#include "engine/material/dynamic_color/viewing_conditions.h"
#include "engine/material/dynamic_color/color_math.h"

namespace ve::dynamic_color {
namespace {

// Post-adaptation non-linear compression of one cone response.
double adapted(double coneResponse, const ViewingConditions& vc) {
  // A fractional power of a negative number is NaN, so the magnitude is compressed and the sign
  // put back afterwards. The quotient below stays under 1, which keeps the result between -400 and
  // 400.
  const double af = std::pow((vc.fl * std::abs(coneResponse)) / 100.0, 0.42);
  return (signum(coneResponse) * 400.0 * af) / (af + 27.13);
}

}  // namespace

double sanitizeDegrees(double degrees) {
  // fmod keeps the sign of its input, hence the correction after it: 370 gives 10, while -30 stays
  // -30 and then becomes 330.
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

Cam16 Cam16::fromColor(Color color) {
  const ViewingConditions& vc = ViewingConditions::standard();
  const Vec3 xyz = xyzFromColor(color);
  const double x = xyz[0], y = xyz[1], z = xyz[2];

  // XYZ to CAT16 cone responses, discounted by the degree of adaptation.
  const double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
  const double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
  const double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
  const double rA = adapted(vc.rgbD[0] * rC, vc);
  const double gA = adapted(vc.rgbD[1] * gC, vc);
  const double bA = adapted(vc.rgbD[2] * bC, vc);

  // Opponent axes: redness-greenness a, yellowness-blueness b.
  const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  const double b = (rA + gA - 2.0 * bA) / 9.0;
  const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
  const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

  Cam16 cam;
  cam.hue = sanitizeDegrees((std::atan2(b, a) * 180.0) / std::numbers::pi);
  const double achromatic = p2 * vc.nbb;
  cam.j = 100.0 * std::pow(achromatic / vc.aw, vc.c * vc.z);

  const double huePrime = cam.hue < 20.14 ? cam.hue + 360 : cam.hue;
  // The cosine runs from -1 to 1, so this factor lies between 0.7 and 1.2.
  const double eccentricity = 0.25 * (std::cos((huePrime * std::numbers::pi) / 180.0 + 2.0) + 3.8);
  const double p1 = (50000.0 / 13.0) * eccentricity * vc.nc * vc.ncb;
  const double t = (p1 * std::sqrt(a * a + b * b)) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  // Reads cam.j, set above; at a lightness of 0 the chroma is 0 too.
  cam.chroma = alpha * std::sqrt(cam.j / 100.0);
  return cam;
}

}  // namespace ve::dynamic_color
