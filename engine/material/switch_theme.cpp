/*
 * Builds the switch theme with all entries set, and leaves filling and blending to the shared
 * field helpers. Most colour rules split on selected first and then on disabled, so each half of
 * the switch's look can be changed alone.
 */
#include "engine/material/switch_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

SwitchTheme SwitchTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  SwitchTheme d;
  d.thumbColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    const bool active = st.has(ControlState::pressed) || st.has(ControlState::hovered) || st.has(ControlState::focused);
    if (st.has(ControlState::selected)) {
      // Disabled is tested before active, so a disabled switch under the pointer does not light
      // up.
      if (st.has(ControlState::disabled)) return s.surface;
      return active ? s.primaryContainer : s.onPrimary;
    }
    if (st.has(ControlState::disabled)) return s.onSurface.withOpacity(kDisabledContentOpacity);
    return active ? s.onSurfaceVariant : s.outline;
  });
  d.trackColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    if (st.has(ControlState::selected)) {
      return st.has(ControlState::disabled) ? s.onSurface.withOpacity(kDisabledContainerOpacity) : s.primary;
    }
    return st.has(ControlState::disabled) ? s.surfaceContainerHighest.withOpacity(kDisabledContainerOpacity)
                                          : s.surfaceContainerHighest;
  });
  d.trackOutlineColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    // A selected track has no outline, even when disabled.
    if (st.has(ControlState::selected)) return colors::transparent;
    return st.has(ControlState::disabled) ? s.onSurface.withOpacity(kDisabledContainerOpacity) : s.outline;
  });
  // Both layers are built once and captured; the rule below only picks one and passes the full
  // state set on to it.
  const auto selectedLayer = stateLayerOf(s.primary);
  const auto unselectedLayer = stateLayerOf(s.onSurface);
  d.overlayColor = StateProperty<Color>::resolveWith([selectedLayer, unselectedLayer](ControlStates st) {
    return st.has(ControlState::selected) ? selectedLayer.resolve(st) : unselectedLayer.resolve(st);
  });
  // The property is spelled out because assigning a bare std::nullopt would leave the entry unset,
  // instead of set to no icon.
  d.thumbIcon = StateProperty<std::optional<ThumbIcon>>(std::nullopt);
  d.splashRadius = 20.0;
  return d;
}

SwitchTheme SwitchTheme::withDefaults(const SwitchTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

SwitchTheme SwitchTheme::lerp(const SwitchTheme& a, const SwitchTheme& b, double t) { return lerpFields(a, b, t); }

}  // namespace ve
