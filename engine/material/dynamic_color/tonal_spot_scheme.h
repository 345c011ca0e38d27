#pragma once
// The Material 3 tonal-spot scheme: the default dynamic-colour scheme, calm colours of the
// seed's hue. Computed by the published algorithm (its 2021 edition), so that the
// same seed gives exactly the same role colours as every other Material 3 implementation.
//
// contrastLevel: -1 (reduced) to 1 (high); 0 is standard contrast. Values outside are
// clamped. The seed's alpha is ignored; every role colour is opaque.
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/dynamic_color/tonal_palette.h"

namespace ve {

ColorScheme tonalSpotScheme(Color seed, Brightness brightness, double contrastLevel = 0.0);

namespace dynamic_color {

// The six palettes the tonal-spot roles draw from.
struct TonalSpotPalettes {
  TonalPalette primary, secondary, tertiary, neutral, neutralVariant, error;
  static TonalSpotPalettes fromSeed(Color seed);
};

}  // namespace dynamic_color
}  // namespace ve
