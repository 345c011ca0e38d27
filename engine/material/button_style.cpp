/*
 * Fills and blends button styles entry by entry through the shared helpers, which work from the
 * list in fields().
 */
#include "engine/material/button_style.h"

#include "engine/material/theme_fields.h"

namespace ve {

ButtonStyle ButtonStyle::withDefaults(const ButtonStyle& defaults) const { return withDefaultsOf(*this, defaults); }

ButtonStyle ButtonStyle::lerp(const ButtonStyle& a, const ButtonStyle& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
