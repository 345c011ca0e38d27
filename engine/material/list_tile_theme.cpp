/*
 * Supplies the Material 3 values for list rows and combines two row themes, either filling gaps or
 * interpolating. Both combinations go through shared helpers driven by fields(), so a new entry
 * must be listed there too.
 */
#include "engine/material/list_tile_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

ListTileTheme ListTileTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  ListTileTheme d;
  // Left, top, right, bottom.
  d.contentPadding = EdgeInsets(16, 0, 24, 0);
  d.tileColor = colors::transparent;
  d.selectedTileColor = colors::transparent;
  d.iconColor = s.onSurfaceVariant;
  d.selectedColor = s.primary;
  d.textColor = s.onSurface;
  // The merge sets only the colour; size and the rest stay those of bodyLarge.
  d.titleTextStyle = t.bodyLarge.merge({.color = s.onSurface});
  d.subtitleTextStyle = t.bodyMedium.merge({.color = s.onSurfaceVariant});
  d.leadingAndTrailingTextStyle = t.labelSmall.merge({.color = s.onSurfaceVariant});
  d.horizontalTitleGap = 16.0;
  d.minVerticalPadding = 8.0;
  d.minLeadingWidth = 24.0;
  d.dense = false;
  d.shape = OutlinedShape::rectangle();
  return d;
}

ListTileTheme ListTileTheme::withDefaults(const ListTileTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

ListTileTheme ListTileTheme::lerp(const ListTileTheme& a, const ListTileTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
