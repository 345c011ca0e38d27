/*
 * Builds the default look of text fields from a colour scheme and a text theme. Values that depend
 * on the field's state are stored as functions and resolved later, while the rest are fixed here.
 * Filling in defaults and blending both go through the shared field helpers, which work from the
 * list in fields().
 */
#include "engine/material/input_decoration_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

InputDecorationTheme InputDecorationTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  InputDecorationTheme d;
  d.filled = false;
  d.fillColor = s.surfaceContainerHighest;
  d.contentPadding = EdgeInsets(16, 16, 16, 16);
  d.border = OutlinedShape::rounded(4);
  // The scheme is captured by value because the function is kept in the theme and runs after this
  // call has returned.
  d.outlineSide = StateProperty<BorderSide>::resolveWith([s](ControlStates st) {
    const double width = st.has(ControlState::focused) ? 2 : 1;
    // Tested first, so a field that is both disabled and focused keeps width 1.
    if (st.has(ControlState::disabled)) return BorderSide{s.onSurface.withOpacity(kDisabledContainerOpacity), 1};
    if (st.has(ControlState::error)) return BorderSide{s.error, width};
    if (st.has(ControlState::focused)) return BorderSide{s.primary, width};
    if (st.has(ControlState::hovered)) return BorderSide{s.onSurface, 1};
    return BorderSide{s.outline, 1};
  });
  // Both label styles share this colour rule and differ only in the text style they start from.
  auto labelIn = [s](TextStyle base) {
    return StateProperty<TextStyle>::resolveWith([s, base](ControlStates st) {
      Color c = s.onSurfaceVariant;
      if (st.has(ControlState::disabled)) c = s.onSurface.withOpacity(kDisabledContentOpacity);
      else if (st.has(ControlState::error)) c = s.error;
      else if (st.has(ControlState::focused)) c = s.primary;
      // Only the colour is set in the merge; size, weight and the rest come from base.
      return base.merge({.color = c});
    });
  };
  d.labelStyle = labelIn(t.bodyLarge);
  d.floatingLabelStyle = labelIn(t.bodySmall);
  d.hintStyle = t.bodyLarge.merge({.color = s.onSurfaceVariant});
  d.helperStyle = t.bodySmall.merge({.color = s.onSurfaceVariant});
  d.errorStyle = t.bodySmall.merge({.color = s.error});
  return d;
}

InputDecorationTheme InputDecorationTheme::withDefaults(const InputDecorationTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

InputDecorationTheme InputDecorationTheme::lerp(const InputDecorationTheme& a, const InputDecorationTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
