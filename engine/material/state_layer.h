#pragma once
// Material 3 state layers: the translucent wash of a control's content colour that shows it
// is pressed (10 %), focused (10 %), hovered (8 %) or dragged (16 %). Disabled controls show
// none. The first state in that order wins: pressed over focused over hovered.
#include "engine/base/color.h"
#include "engine/material/state_property.h"

namespace ve {

inline constexpr double kPressedStateLayerOpacity = 0.10;
inline constexpr double kFocusedStateLayerOpacity = 0.10;
inline constexpr double kHoveredStateLayerOpacity = 0.08;
inline constexpr double kDraggedStateLayerOpacity = 0.16;
// Disabled content and containers: onSurface at these opacities.
inline constexpr double kDisabledContentOpacity = 0.38;
inline constexpr double kDisabledContainerOpacity = 0.12;

// The state layer of content in `color`.
StateProperty<Color> stateLayerOf(Color color);

// `enabled`, or `disabled` while the control is disabled.
template <class T>
StateProperty<T> unlessDisabled(T enabled, T disabled) {
  return StateProperty<T>::resolveWith(
      [enabled, disabled](ControlStates s) { return s.has(ControlState::disabled) ? disabled : enabled; });
}

}  // namespace ve
