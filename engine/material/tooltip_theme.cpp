/*
 * Supplies the Material 3 tooltip values, and fills or blends themes entry by entry through shared
 * helpers that rely on TooltipTheme::fields().
 */
#include "engine/material/tooltip_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

TooltipTheme TooltipTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  // An entry added to the theme must be set here too, or it stays empty after withDefaults.
  TooltipTheme d;
  d.padding = EdgeInsets(8, 4, 8, 4);
  d.margin = EdgeInsets();
  d.verticalOffset = 24.0;
  d.preferBelow = true;
  d.backgroundColor = s.inverseSurface;
  d.shape = OutlinedShape::rounded(4);
  d.shadow = BoxShadow{colors::transparent, Offset(), 0, 0};
  // Only the colour is overridden; size, weight and spacing stay those of bodySmall.
  d.textStyle = t.bodySmall.merge({.color = s.onInverseSurface});
  d.waitDuration = std::chrono::milliseconds(0);
  d.showDuration = std::chrono::milliseconds(1500);
  return d;
}

TooltipTheme TooltipTheme::withDefaults(const TooltipTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

TooltipTheme TooltipTheme::lerp(const TooltipTheme& a, const TooltipTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
