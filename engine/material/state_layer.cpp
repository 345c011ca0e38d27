/*
 * Makes the rule that maps a control's states to one translucent wash of a colour.
 */
#include "engine/material/state_layer.h"

namespace ve {

StateProperty<Color> stateLayerOf(Color color) {
  return StateProperty<Color>::resolveWith([color](ControlStates s) {
    if (s.has(ControlState::disabled)) return colors::transparent;
    // The first match returns, so opacities never add up: dragged and pressed together give 0.16.
    if (s.has(ControlState::dragged)) return color.withOpacity(kDraggedStateLayerOpacity);
    if (s.has(ControlState::pressed)) return color.withOpacity(kPressedStateLayerOpacity);
    if (s.has(ControlState::focused)) return color.withOpacity(kFocusedStateLayerOpacity);
    if (s.has(ControlState::hovered)) return color.withOpacity(kHoveredStateLayerOpacity);
    return colors::transparent;
  });
}

}  // namespace ve
