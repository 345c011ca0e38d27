/*
 * Describes a checkbox's default looks as functions of its control states. The defaults capture
 * colours by value, so they can be resolved long after the scheme passed in is gone. Filling unset
 * entries and blending go through shared helpers.
 */
#include "engine/material/checkbox_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

CheckboxTheme CheckboxTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  CheckboxTheme d;
  // The order of tests decides: an unselected box has no fill even when in error, and disabled
  // beats error.
  d.fillColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    if (!st.has(ControlState::selected)) return colors::transparent;
    if (st.has(ControlState::disabled)) return s.onSurface.withOpacity(kDisabledContentOpacity);
    return st.has(ControlState::error) ? s.error : s.primary;
  });
  d.checkColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    if (!st.has(ControlState::selected)) return colors::transparent;
    if (st.has(ControlState::disabled)) return s.surface;
    return st.has(ControlState::error) ? s.onError : s.onPrimary;
  });
  // A selected box needs no outline, as its fill marks it. The checks again put disabled before
  // error.
  d.side = StateProperty<BorderSide>::resolveWith([s](ControlStates st) {
    if (st.has(ControlState::selected)) return BorderSide::none();
    if (st.has(ControlState::disabled)) return BorderSide{s.onSurface.withOpacity(kDisabledContentOpacity), 2};
    return BorderSide{st.has(ControlState::error) ? s.error : s.onSurfaceVariant, 2};
  });
  d.shape = OutlinedShape::rounded(2);
  const auto selectedLayer = stateLayerOf(s.primary);
  const auto unselectedLayer = stateLayerOf(s.onSurface);
  // Both layers are built once above; selection picks one, which then resolves the full set of
  // states.
  d.overlayColor = StateProperty<Color>::resolveWith([selectedLayer, unselectedLayer](ControlStates st) {
    return st.has(ControlState::selected) ? selectedLayer.resolve(st) : unselectedLayer.resolve(st);
  });
  d.splashRadius = 20.0;
  return d;
}

CheckboxTheme CheckboxTheme::withDefaults(const CheckboxTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

CheckboxTheme CheckboxTheme::lerp(const CheckboxTheme& a, const CheckboxTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
