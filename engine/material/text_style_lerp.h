#pragma once
// Blending two text styles, for animated theme changes.
#include "engine/text/text_style.h"

namespace ve {

// Sizes, spacings, heights and colours blend linearly where both styles set them; weights
// blend and round to the nearest hundred. Everything else, and any field set on one side
// only, switches from a's to b's at t = 0.5. t is clamped to [0, 1].
TextStyle lerpTextStyle(const TextStyle& a, const TextStyle& b, double t);

}  // namespace ve
