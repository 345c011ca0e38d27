/*
 * Builds the search bar theme with all entries set, and leaves filling and blending to the shared
 * field helpers. Plain values assigned here become properties that ignore the control's states.
 */
#include "engine/material/search_bar_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

SearchBarTheme SearchBarTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  SearchBarTheme d;
  d.elevation = 6.0;
  d.backgroundColor = s.surfaceContainerHigh;
  d.shadowColor = s.shadow;
  d.surfaceTintColor = colors::transparent;
  // The one entry here that varies with the states.
  d.overlayColor = stateLayerOf(s.onSurface);
  d.side = BorderSide::none();
  d.shape = OutlinedShape::stadium();
  d.padding = EdgeInsets(8, 0, 8, 0);
  d.textStyle = t.bodyLarge.merge({.color = s.onSurface});
  d.hintStyle = t.bodyLarge.merge({.color = s.onSurfaceVariant});
  // Both sizes have height 56, so only the width can vary, from 360 to 800.
  d.minimumSize = Size(360, 56);
  d.maximumSize = Size(800, 56);
  return d;
}

SearchBarTheme SearchBarTheme::withDefaults(const SearchBarTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

SearchBarTheme SearchBarTheme::lerp(const SearchBarTheme& a, const SearchBarTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
