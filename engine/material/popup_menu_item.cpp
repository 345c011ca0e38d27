/*
 * Draws one menu row and turns a tap, a key or an assistive action into closing the menu with the
 * row's value. All three ways end in choose(), which finds the enclosing route and pops it; the
 * value then comes out of the future that showMenu() returned. The focus node and the wish for
 * first focus come from the PopupMenuSlot above the row, so the route can move the focus between
 * rows. Hover, press and focus are flags that build() resolves into one state layer.
 */
#include "engine/material/popup_menu_item.h"

#include "engine/components/basic/align.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/components/focus/shortcut_activator.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/popup_menu_slot_p.h"
#include "engine/material/popup_menu_surface_p.h"
#include "engine/material/state_layer.h"
#include "engine/material/theme.h"

namespace ve {

class PopupMenuItemState : public State<PopupMenuItem> {
 protected:
  void initState() override {
    if (TreeServices* tree = context().services()) {
      // Without tree services manager_ stays null, and the row then never shows its focus layer.
      manager_ = &tree->focus;
      // The focus layer follows the highlight mode: shown to the keyboard, hidden to the pointer.
      highlightListener_ = manager_->highlightModeListenable().addListener(bindWeak<PopupMenuItemState>([](PopupMenuItemState& s) {
        // Only the focused row looks different in the two modes, so the others skip the rebuild.
        if (s.focused_) s.setState(nullptr);
      }));
    }
  }

  void dispose() override {
    if (manager_ && highlightListener_) manager_->highlightModeListenable().removeListener(highlightListener_);
  }

  void didUpdateComponent(const PopupMenuItem& old) override {
    // Disabling removes the tap callbacks at the next build, so a press under way would have
    // nothing left to end it.
    if (old.options.enabled && !component().options.enabled) hovered_ = pressed_ = false;
  }

  ComponentRef build(BuildContext& context) override {
    const PopupMenuItem& item = component();
    const ThemeData& theme = Theme::of(context);
    // The theme's own values win and the Material 3 defaults fill the gaps, which is why the
    // optional fields can be dereferenced below without a check.
    const PopupMenuTheme menu =
        theme.popupMenu.withDefaults(PopupMenuTheme::material3Defaults(theme.colorScheme, theme.textTheme));
    const bool enabled = item.options.enabled;
    // Null when the row is built outside a menu; it then has no node from the route and does not
    // ask for the first focus.
    const PopupMenuSlot* slot = context.dependOn<PopupMenuSlot>();

    ControlStates states;
    if (!enabled) states = states.with(ControlState::disabled);
    if (hovered_) states = states.with(ControlState::hovered);
    if (pressed_) states = states.with(ControlState::pressed);
    if (focused_ && manager_ && manager_->highlightMode() == FocusHighlightMode::keyboard)
      states = states.with(ControlState::focused);
    const Color layer = stateLayerOf(theme.colorScheme.onSurface).resolve(states);

    ComponentRef content = make<DefaultTextStyle>(*menu.textStyle, item.content);
    // Only the content is dimmed; the state layer is added afterwards, outside the opacity.
    if (!enabled) content = make<Opacity>(kDisabledContentOpacity, std::move(content));
    // The height must stay exactly options.height, because PopupMenuRoute::reveal() adds these
    // heights up to find a row. The width is left to the menu, which stretches its rows to one
    // width.
    ComponentRef row = make<SizedBox>(std::nullopt, item.options.height,
                                      make<Padding>(*menu.itemPadding, make<Align>(Alignment::centerLeft(), content)));
    row = menuStateLayer(layer, BorderRadius{}, std::move(row));

    GestureCallbacks gestures;
    if (enabled) {
      gestures.onTapDown = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s, Offset) { s.setPressed(true); });
      gestures.onTap = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s) {
        s.setPressed(false);
        s.choose();
      });
      gestures.onTapCancel = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s) { s.setPressed(false); });
    }
    // Opaque hit testing makes the whole row tappable, including the empty space beside a short
    // label.
    row = make<GestureDetector>(std::move(gestures), std::move(row), GestureOptions{.behavior = HitTestBehavior::opaque});
    MouseRegionCallbacks hover;
    hover.onEnter = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s, const PointerEvent&) { s.setHovered(true); });
    hover.onExit = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s, const PointerEvent&) { s.setHovered(false); });
    row = make<MouseRegion>(std::move(hover), enabled ? MouseCursor::click : MouseCursor::defer, std::move(row));

    FocusOptions focus;
    focus.node = slot ? slot->node : nullptr;
    // At most one row in a menu has focusFirst set: with rows disabled, enabled, enabled it is the
    // second.
    focus.autofocus = enabled && slot && slot->focusFirst;
    // This keeps a disabled row from taking the focus by any path, in step with moveFocus(), which
    // skips it.
    focus.canRequestFocus = enabled;
    focus.onFocusChange = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s, bool hasFocus) {
      if (s.focused_ != hasFocus) s.setState([&] { s.focused_ = hasFocus; });
    });
    // The key handler has to return a result even when the state is gone, so it locks the weak
    // pointer by hand and answers ignored in that case.
    std::weak_ptr<PopupMenuItemState> weak = std::static_pointer_cast<PopupMenuItemState>(shared_from_this());
    focus.onKeyEvent = [weak](FocusNode&, const KeyEvent& event) {
      auto s = weak.lock();
      return s && s->mounted() ? s->onKey(event) : KeyEventResult::ignored;
    };
    focus.debugLabel = "PopupMenuItem";
    row = make<Focus>(std::move(row), std::move(focus));
    // Not a container: the content's text folds in and names the button.
    std::function<void()> choose;
    // With no callback, a disabled row offers no action to assistive technology while still being
    // announced as a button.
    if (enabled) choose = bindWeak<PopupMenuItemState>([](PopupMenuItemState& s) { s.choose(); });
    return make<Semantics>(SemanticsProperties{.label = {},
                                               .tooltip = {},
                                               .header = false,
                                               .button = true,
                                               .liveRegion = false,
                                               .enabled = enabled},
                           std::move(choose), std::move(row));
  }

 private:
  void setPressed(bool pressed) {
    if (pressed_ != pressed) setState([&] { pressed_ = pressed; });
  }
  void setHovered(bool hovered) {
    if (hovered_ != hovered) setState([&] { hovered_ = hovered; });
  }

  KeyEventResult onKey(const KeyEvent& event) {
    // Repeats are left out so that an Enter held down since it opened the menu does not go on to
    // choose the row that has just received the focus.
    static const ShortcutActivator enter = ShortcutActivator::key(LogicalKey::enter, 0, /*includeRepeats=*/false);
    static const ShortcutActivator space = ShortcutActivator::key(LogicalKey::space, 0, /*includeRepeats=*/false);
    // Keys ignored here travel on to the menu's own handler, which moves the focus or closes the
    // menu.
    if (!(enter.accepts(event) || space.accepts(event))) return KeyEventResult::ignored;
    choose();
    return KeyEventResult::handled;
  }

  // Closes the menu this row is in with the row's value, unless the menu is already leaving.
  void choose() {
    if (!component().options.enabled) return;
    ModalRoute* route = ModalRoute::of(context());
    // Once a choice has popped the menu, the row can still be on screen while it fades. A second
    // tap then finds the route no longer current and stops here; without the test it would pop the
    // page underneath.
    if (!route || !route->isCurrent() || !route->navigator()) return;
    route->navigator()->pop(component().value);
  }

  FocusManager* manager_ = nullptr;
  ListenerId highlightListener_ = 0;
  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
};

std::shared_ptr<StateBase> PopupMenuItem::createState() const { return std::make_shared<PopupMenuItemState>(); }

}  // namespace ve
