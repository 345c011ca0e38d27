/*
 * Builds the Material 3 dialog look from a colour scheme and text theme. Gap filling and
 * interpolation go to shared helpers, for which DialogTheme::fields() lists the entries.
 */
#include "engine/material/dialog_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

DialogTheme DialogTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  DialogTheme d;
  d.backgroundColor = s.surfaceContainerHigh;
  d.elevation = 6.0;
  d.shadowColor = colors::transparent;
  d.surfaceTintColor = colors::transparent;
  d.shape = OutlinedShape::rounded(28);
  // The merged-in style names only a colour, so the text theme stays the source of the rest.
  d.titleTextStyle = t.headlineSmall.merge({.color = s.onSurface});
  d.contentTextStyle = t.bodyMedium.merge({.color = s.onSurfaceVariant});
  d.insetPadding = EdgeInsets(40, 24, 40, 24);
  return d;
}

DialogTheme DialogTheme::withDefaults(const DialogTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

DialogTheme DialogTheme::lerp(const DialogTheme& a, const DialogTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
