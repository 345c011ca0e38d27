/*
 * Supplies the card's default looks and hands filling and blending to shared helpers that work
 * field by field.
 */
#include "engine/material/card_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

CardTheme CardTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  CardTheme d;
  d.color = s.surfaceContainerLow;
  d.elevation = 1.0;
  d.shadowColor = s.shadow;
  d.surfaceTintColor = colors::transparent;
  d.shape = OutlinedShape::rounded(12);
  d.margin = EdgeInsets::all(4);
  return d;
}

CardTheme CardTheme::withDefaults(const CardTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

// Any field added to the struct must also be listed in fields(), or it is neither filled nor
// blended.
CardTheme CardTheme::lerp(const CardTheme& a, const CardTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
