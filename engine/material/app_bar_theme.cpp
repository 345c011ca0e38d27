/*
 * Supplies the app bar's Material 3 look from a colour scheme and text theme, and fills or blends
 * such records entry by entry. Filling and blending go through the shared field helpers, which
 * work from the list in fields().
 */
#include "engine/material/app_bar_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

// Sets all fourteen entries, so a theme completed from this record has none left unset; a new
// entry needs a value here as well as its place in fields().
AppBarTheme AppBarTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  AppBarTheme d;
  d.backgroundColor = s.surface;
  d.foregroundColor = s.onSurface;
  d.elevation = 0.0;
  d.scrolledUnderElevation = 3.0;
  d.shadowColor = colors::transparent;
  d.surfaceTintColor = s.surfaceTint;
  d.centerTitle = false;
  d.toolbarHeight = 64.0;
  d.titleSpacing = 16.0;
  d.titleTextStyle = t.titleLarge.merge({.color = s.onSurface});
  d.toolbarTextStyle = t.bodyMedium.merge({.color = s.onSurface});
  d.iconTheme = IconThemeData::material3Defaults(s.onSurface);
  d.actionsIconTheme = IconThemeData::material3Defaults(s.onSurfaceVariant);
  d.systemOverlayStyle = SystemOverlayStyle::forBackground(s.brightness);
  return d;
}

AppBarTheme AppBarTheme::withDefaults(const AppBarTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

AppBarTheme AppBarTheme::lerp(const AppBarTheme& a, const AppBarTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
