/*
 * Works out contrast between tones and finds tones that reach a wanted contrast. Tones are turned
 * into luminance Y, where the ratio is defined, and results are turned back into L*. The lighter
 * and darker searches signal failure with -1, which the OrWhite and OrBlack forms replace with the
 * end of the scale.
 */
#include "engine/material/dynamic_color/contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/material/dynamic_color/color_space.h"

namespace ve::dynamic_color {
namespace {

double ratioOfYs(double y1, double y2) {
  const double lighter = y1 > y2 ? y1 : y2;
  const double darker = lighter == y2 ? y1 : y2;
  // The argument order does not matter. White on black gives (100 + 5) / (0 + 5) = 21.
  return (lighter + 5.0) / (darker + 5.0);
}

}  // namespace

double contrastRatioOfTones(double a, double b) {
  return ratioOfYs(yFromLstar(std::clamp(a, 0.0, 100.0)), yFromLstar(std::clamp(b, 0.0, 100.0)));
}

double lighterTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double darkY = yFromLstar(tone);
  // The ratio formula solved for the lighter Y: tone 0 at ratio 4.5 needs Y 17.5, which is tone
  // 48.9, or 49.3 with the margin.
  const double lightY = ratio * (darkY + 5.0) - 5.0;
  const double realContrast = ratioOfYs(lightY, darkY);
  if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04) return -1.0;
  const double result = lstarFromY(lightY) + 0.4;
  return result < 0 || result > 100 ? -1.0 : result;
}

double darkerTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double lightY = yFromLstar(tone);
  const double darkY = ((lightY + 5.0) / ratio) - 5.0;
  const double realContrast = ratioOfYs(lightY, darkY);
  if (realContrast < ratio && std::abs(realContrast - ratio) > 0.04) return -1.0;
  const double result = lstarFromY(darkY) - 0.4;
  // The margin counts against the range: tone 100 at ratio 21 lands on Y 0, the margin takes it
  // below 0, and the answer is -1.
  return result < 0 || result > 100 ? -1.0 : result;
}

double lighterToneOrWhite(double tone, double ratio) {
  const double t = lighterTone(tone, ratio);
  return t < 0.0 ? 100.0 : t;
}

double darkerToneOrBlack(double tone, double ratio) {
  const double t = darkerTone(tone, ratio);
  return t < 0.0 ? 0.0 : t;
}

}  // namespace ve::dynamic_color
