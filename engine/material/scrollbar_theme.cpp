/*
 * Builds the scrollbar theme with all entries set, and leaves filling and blending to the shared
 * field helpers. An entry added to the struct needs a value here and a place in fields().
 */
#include "engine/material/scrollbar_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

ScrollbarTheme ScrollbarTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  ScrollbarTheme d;
  d.thumbVisibility = false;
  d.trackVisibility = false;
  d.thickness = 8.0;
  d.radius = 4.0;
  // Dragged is tested first, so a thumb that is both dragged and hovered gets 0.6, not 0.5. The
  // rule holds its own copy of the scheme, as it can outlive the reference passed in.
  d.thumbColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    if (st.has(ControlState::dragged)) return s.onSurface.withOpacity(0.6);
    if (st.has(ControlState::hovered)) return s.onSurface.withOpacity(0.5);
    return s.onSurface.withOpacity(0.3);
  });
  // Track and border are both fully transparent until hovered, so they appear together.
  d.trackColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    return st.has(ControlState::hovered) ? s.onSurface.withOpacity(0.04) : colors::transparent;
  });
  d.trackBorderColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    return st.has(ControlState::hovered) ? s.onSurface.withOpacity(0.1) : colors::transparent;
  });
  d.crossAxisMargin = 0.0;
  d.mainAxisMargin = 0.0;
  d.minThumbLength = 48.0;
  d.interactive = true;
  return d;
}

ScrollbarTheme ScrollbarTheme::withDefaults(const ScrollbarTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

ScrollbarTheme ScrollbarTheme::lerp(const ScrollbarTheme& a, const ScrollbarTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
