#pragma once
// Material 3 elevation: how high a surface sits, in logical pixels, shown two ways.
//
// - Shadows: each level casts a key shadow (sharp, 30 % of the shadow colour) and an ambient
//   shadow (soft, 15 %). The published levels are 0, 1, 3, 6, 8 and 12; elevations between them
//   blend the neighbouring levels' figures, elevations above 12 take level 12's. Elevation 0
//   (or less, or NaN) casts none.
// - Surface tint: a surface at elevation e is its colour with the scheme's surfaceTint laid
//   over it at 0 %, 5 %, 8 %, 11 %, 12 % and 14 % at those levels, blended the same way. A
//   transparent tint (the suite's app bar and search bar) leaves the surface as it is.
#include "engine/base/color.h"
#include "engine/graphics/canvas.h"

namespace ve {

struct ElevationShadows {
  BoxShadow key;
  BoxShadow ambient;
  bool isNone() const { return key.color.isTransparent() && ambient.color.isTransparent(); }
};

ElevationShadows elevationShadows(double elevation, Color shadowColor);

// The opacity of the tint at this elevation (0 to 0.14).
double surfaceTintOpacity(double elevation);
Color surfaceAtElevation(Color surface, Color surfaceTint, double elevation);

}  // namespace ve
