#include "engine/material/elevation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ve {
namespace {

// The published levels as CSS box shadows: y offset, blur and spread of the key and ambient
// shadows, and the tint's opacity.
struct Level {
  double elevation;
  double keyY, keyBlur;
  double ambientY, ambientBlur, ambientSpread;
  double tint;
};
constexpr Level kLevels[] = {
    {0, 0, 0, 0, 0, 0, 0.00},   {1, 1, 2, 1, 3, 1, 0.05},   {3, 1, 2, 2, 6, 2, 0.08},
    {6, 1, 3, 4, 8, 3, 0.11},   {8, 2, 3, 6, 10, 4, 0.12},  {12, 4, 4, 8, 12, 6, 0.14},
};

// The published figures blended at `elevation`.
Level levelAt(double elevation) {
  if (!(elevation > 0)) return kLevels[0];
  for (size_t i = 1; i < std::size(kLevels); ++i) {
    const Level& lo = kLevels[i - 1];
    const Level& hi = kLevels[i];
    if (elevation <= hi.elevation) {
      const double t = (elevation - lo.elevation) / (hi.elevation - lo.elevation);
      auto mix = [t](double a, double b) { return a + (b - a) * t; };
      return {elevation,
              mix(lo.keyY, hi.keyY),
              mix(lo.keyBlur, hi.keyBlur),
              mix(lo.ambientY, hi.ambientY),
              mix(lo.ambientBlur, hi.ambientBlur),
              mix(lo.ambientSpread, hi.ambientSpread),
              mix(lo.tint, hi.tint)};
    }
  }
  return kLevels[std::size(kLevels) - 1];
}

// CSS blurs with a standard deviation of half the blur; the canvas's blur radius maps to
// sigma = radius * 0.57735 + 0.5. This is the radius that gives the CSS sigma.
double canvasBlurRadius(double cssBlur) { return std::max(0.0, (cssBlur / 2 - 0.5) / 0.57735); }

Color scaledAlpha(Color c, double factor) { return c.withAlpha(int(std::lround(c.alpha() * factor))); }

}  // namespace

ElevationShadows elevationShadows(double elevation, Color shadowColor) {
  constexpr BoxShadow kNone{colors::transparent, Offset(), 0, 0};
  if (!(elevation > 0)) return {kNone, kNone};
  const Level l = levelAt(elevation);
  return {
      BoxShadow{scaledAlpha(shadowColor, 0.30), Offset(0, l.keyY), canvasBlurRadius(l.keyBlur), 0},
      BoxShadow{scaledAlpha(shadowColor, 0.15), Offset(0, l.ambientY), canvasBlurRadius(l.ambientBlur),
                l.ambientSpread},
  };
}

double surfaceTintOpacity(double elevation) { return levelAt(elevation).tint; }

Color surfaceAtElevation(Color surface, Color surfaceTint, double elevation) {
  if (surfaceTint.isTransparent()) return surface;
  const double opacity = surfaceTintOpacity(elevation) * surfaceTint.opacity();
  if (opacity <= 0) return surface;
  return surface.blendedWith(surfaceTint.withOpacity(opacity));
}

}  // namespace ve
