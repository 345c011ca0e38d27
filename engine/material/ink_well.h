#pragma once
// A Material control surface: it makes its child tappable by pointer and keyboard and shows
// what the user is doing with it as ink over the Material it sits on, below the child:
//
// - state layers (state_layer.h): the overlay colour resolved for the control's states, a wash
//   that shows hovering and keyboard focus;
// - the pressed ripple: a splash of the pressed overlay colour that spreads from where the
//   pointer went down (from the centre for Enter or Space) and fades when released;
// - a focus ring (focus_ring.h) while it has focus and the user drives with the keyboard;
//   not after a pointer click.
//
// Without onTap and onLongPress it is disabled: no ink, no cursor, no focus. It reports its
// states (hovered, focused from the keyboard, pressed, disabled) so that a button can resolve
// its colours with them.
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_node.h"
#include "engine/material/control_state.h"
#include "engine/material/shape.h"
#include "engine/material/state_property.h"
#include "engine/rendering/mouse_cursor.h"

namespace ve {

struct InkWellOptions {
  std::function<void()> onTap = {};
  std::function<void()> onLongPress = {};
  // Called after the states changed (from a pointer, the keyboard or the highlight mode).
  std::function<void(ControlStates)> onStatesChanged = {};
  std::function<void(bool hovering)> onHover = {};
  // The state layer; the theme's onSurface at the Material 3 opacities when unset.
  std::optional<StateProperty<Color>> overlayColor = std::nullopt;
  // The ripple's colour; the overlay resolved for the pressed state when unset.
  std::optional<Color> splashColor = std::nullopt;
  // Where the ink goes (and the focus ring): the shape of the control.
  OutlinedShape shape = OutlinedShape::rectangle();
  // Click (the hand) while enabled when unset.
  std::optional<MouseCursor> mouseCursor = std::nullopt;
  std::shared_ptr<FocusNode> focusNode = nullptr;
  bool autofocus = false;
  // Off when the caller draws the ring itself (outside a surface that clips).
  bool drawFocusRing = true;
  // States the caller adds (selected, say) to what the well tracks.
  ControlStates extraStates = {};
};

class InkWell final : public StatefulComponent {
 public:
  InkWell(InkWellOptions options, ComponentRef child, Key key = {})
      : StatefulComponent(std::move(key)), options(std::move(options)), child(std::move(child)) {}
  const InkWellOptions options;
  const ComponentRef child;

  bool enabled() const { return options.onTap || options.onLongPress; }
  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
