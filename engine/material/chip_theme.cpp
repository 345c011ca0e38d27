/*
 * Supplies the default looks of chips as plain values rather than functions of state, with
 * separate colours for selected and disabled chips. Unset entries and blends are handled by the
 * shared field helpers.
 */
#include "engine/material/chip_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

ChipTheme ChipTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  ChipTheme d;
  d.backgroundColor = colors::transparent;
  d.selectedColor = s.secondaryContainer;
  d.disabledColor = s.onSurface.withOpacity(kDisabledContainerOpacity);
  d.side = BorderSide{s.outlineVariant, 1};
  d.shape = OutlinedShape::rounded(8);
  // The merge replaces only the colour; size, weight and the rest stay those of labelLarge.
  d.labelStyle = t.labelLarge.merge({.color = s.onSurfaceVariant});
  d.padding = EdgeInsets::all(8);
  d.labelPadding = EdgeInsets(8, 0, 8, 0);
  d.iconColor = s.primary;
  d.iconSize = 18.0;
  d.elevation = 0.0;
  d.shadowColor = s.shadow;
  d.surfaceTintColor = colors::transparent;
  return d;
}

ChipTheme ChipTheme::withDefaults(const ChipTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

ChipTheme ChipTheme::lerp(const ChipTheme& a, const ChipTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
