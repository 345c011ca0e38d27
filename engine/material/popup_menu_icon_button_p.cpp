/*
 * Wraps an icon, from the inside out, in a state layer, a focus ring, tap handling, keyboard
 * activation, hover tracking and semantics. Each input handler only flips one of three flags
 * through setState, and build() turns the flags into colours and the ring. The presence of
 * onPressed is the single test of whether the button is enabled. The ring also depends on the
 * focus manager's highlight mode, which is listened to from initState() until dispose().
 */
#include "engine/material/popup_menu_icon_button_p.h"

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/core/binding.h"
#include "engine/components/focus/activatable.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/material/popup_menu_surface_p.h"
#include "engine/material/state_layer.h"
#include "engine/material/theme.h"

namespace ve {

class MenuIconButtonState : public State<MenuIconButton> {
 protected:
  void initState() override {
    if (Binding* binding = Binding::of(context())) {
      // Without a binding manager_ stays null, and build() then never draws the focus ring.
      manager_ = &binding->focusManager();
      // A change of highlight mode alters none of the flags here, so the listener asks for a bare
      // rebuild in which build() reads the mode again.
      highlightListener_ = manager_->highlightModeListenable().addListener(
          bindWeak<MenuIconButtonState>([](MenuIconButtonState& s) { s.setState(nullptr); }));
    }
  }

  void didUpdateComponent(const MenuIconButton&) override {
    // A button disabled in the middle of a press loses its tap handlers, so no tap or cancel would
    // arrive to clear pressed_. The flags are set directly, counting on the build that goes with
    // the update.
    if (!component().options.onPressed) hovered_ = pressed_ = false;
  }

  void dispose() override {
    if (manager_ && highlightListener_) manager_->highlightModeListenable().removeListener(highlightListener_);
  }

  ComponentRef build(BuildContext& context) override {
    const MenuIconButtonOptions& o = component().options;
    const ThemeData& theme = Theme::of(context);
    const ColorScheme& scheme = theme.colorScheme;
    const bool enabled = static_cast<bool>(o.onPressed);
    // Having the focus is not enough to show it. After a mouse click focused_ may be true while
    // the mode is not keyboard, so there is no ring; once the mode turns to keyboard, the ring
    // appears although focused_ has not changed.
    const bool focused = focused_ && manager_ && manager_->highlightMode() == FocusHighlightMode::keyboard;

    ControlStates states;
    if (!enabled) states = states.with(ControlState::disabled);
    if (hovered_) states = states.with(ControlState::hovered);
    if (pressed_) states = states.with(ControlState::pressed);
    if (focused) states = states.with(ControlState::focused);
    const Color iconColor =
        enabled ? scheme.onSurfaceVariant : scheme.onSurface.withOpacity(kDisabledContentOpacity);
    const double iconSize = theme.iconTheme.size.value_or(24.0);
    // A radius far larger than the button means fully round: an icon of 24 with 8 of padding on
    // each side is a 40 by 40 square, which this turns into a circle.
    const BorderRadius round = BorderRadius::circular(1e6);

    ComponentRef button = make<Padding>(o.padding, make<Icon>(o.icon, iconSize, iconColor));
    button = menuStateLayer(stateLayerOf(scheme.onSurfaceVariant).resolve(states), round, std::move(button));
    // The ring is added inside the gesture, focus and hover wrappers, so those keep their places
    // in the tree when it comes and goes. As a foreground it is painted over the state layer.
    if (focused)
      button = make<DecoratedBox>(BoxDecoration{.color = std::nullopt,
                                                .border = BorderSide{scheme.secondary, 3},
                                                .borderRadius = round,
                                                .shape = BoxShape::rectangle,
                                                .shadows = {}},
                                  std::move(button), /*foreground=*/true);

    GestureCallbacks gestures;
    // The detector is made even when disabled, only with no callbacks, which keeps the shape of
    // the tree the same in both states.
    if (enabled) {
      gestures.onTapDown = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s, Offset) { s.setPressed(true); });
      // The pressed state is cleared before onPressed runs, since that call may open a menu or
      // change the tree. The handler is read from the current options at the time of the tap, not
      // from those of the build that made this closure.
      gestures.onTap = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s) {
        s.setPressed(false);
        if (s.component().options.onPressed) s.component().options.onPressed();
      });
      gestures.onTapCancel = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s) { s.setPressed(false); });
    }
    // The detector stays out of focus handling because the Activatable around it owns the focus
    // node; the button is then one stop for the keyboard, not two.
    button = make<GestureDetector>(std::move(gestures), std::move(button),
                                   GestureOptions{.behavior = HitTestBehavior::opaque,
                                                  .dragDevices = std::nullopt,
                                                  .longPressDelay = std::chrono::milliseconds(500),
                                                  .focusable = false,
                                                  .focusNode = nullptr,
                                                  .autofocus = false});
    // Enter and Space while focused; the focus is heard after the change, never mid-build.
    button = make<Activatable>(o.onPressed, std::move(button),
                               ActivatableOptions{.node = o.focusNode,
                                                  .autofocus = false,
                                                  .onFocusChange = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s, bool f) {
                                                    if (s.focused_ != f) s.setState([&] { s.focused_ = f; });
                                                  }),
                                                  .debugLabel = "MenuIconButton"});
    MouseRegionCallbacks hover;
    hover.onEnter = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s, const PointerEvent&) { s.setHovered(true); });
    hover.onExit = bindWeak<MenuIconButtonState>([](MenuIconButtonState& s, const PointerEvent&) { s.setHovered(false); });
    // While disabled the cursor is left to whatever lies around the button.
    button = make<MouseRegion>(std::move(hover), enabled ? MouseCursor::click : MouseCursor::defer, std::move(button));
    return Semantics::container(SemanticsProperties{.label = {},
                                                    .tooltip = o.tooltip,
                                                    .header = false,
                                                    .button = true,
                                                    .liveRegion = false,
                                                    .enabled = enabled},
                                std::move(button));
  }

 private:
  void setPressed(bool pressed) {
    // setState is skipped when nothing changes, so repeated events cost no rebuild. The same holds
    // for setHovered().
    if (pressed_ != pressed) setState([&] { pressed_ = pressed; });
  }
  void setHovered(bool hovered) {
    if (hovered_ != hovered) setState([&] { hovered_ = hovered; });
  }

  FocusManager* manager_ = nullptr;
  ListenerId highlightListener_ = 0;
  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
};

std::shared_ptr<StateBase> MenuIconButton::createState() const { return std::make_shared<MenuIconButtonState>(); }

}  // namespace ve
