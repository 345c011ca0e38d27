/*
 * Turns a button press into an open menu and the menu's result into a callback. build() hands the
 * icon button a press handler that calls showButtonMenu(), which measures the button against the
 * navigator's overlay, passes that rectangle to showMenu() and waits on the returned future. The
 * same future goes back to the caller, so code that opens the menu itself sees the value too.
 */
#include "engine/material/popup_menu_button.h"

#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus_node.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/navigation/overlay.h"
#include "engine/material/icon_button.h"
#include "engine/material/popup_menu_route.h"
#include "engine/rendering/render_box.h"
#include "engine/runtime/event_loop.h"

namespace ve {

std::shared_ptr<StateBase> PopupMenuButton::createState() const { return std::make_shared<PopupMenuButtonState>(); }

void PopupMenuButtonState::initState() { ownNode_ = std::make_shared<FocusNode>("PopupMenuButton"); }

const std::shared_ptr<FocusNode>& PopupMenuButtonState::focusNode() const {
  return component().options.focusNode ? component().options.focusNode : ownNode_;
}

Future<std::any> PopupMenuButtonState::showButtonMenu() {
  auto none = [this] {
    TreeServices* tree = context().services();
    Completer<std::any> c(tree ? tree->loop.ref() : LoopRef{});
    c.complete(std::any{});
    return c.future();
  };
  if (!mounted() || !component().options.enabled) return none();
  NavigatorState* navigator = Navigator::of(context());
  RenderBox* box = context().renderBox();
  OverlayState* overlay = navigator ? navigator->overlay() : nullptr;
  RenderBox* overlayBox = overlay ? overlay->context().renderBox() : nullptr;
  // These early exits come before the callback is attached, so a menu that could not be placed
  // does not call onCanceled. An empty row list does: showMenu() then completes with an empty
  // value.
  if (!box || !box->hasSize() || !overlayBox) return none();
  const Offset topLeft = box->localToGlobal({}, overlayBox);
  const Rect anchor = Rect::fromLTWH(topLeft.dx, topLeft.dy, box->size().width, box->size().height);

  Future<std::any> chosen = showMenu(context(), anchor, component().itemBuilder(context()));
  chosen.then(bindWeak<PopupMenuButtonState>([](PopupMenuButtonState& s, const std::any& value) {
    const PopupMenuButtonOptions& o = s.component().options;
    // An empty any means no choice was made, so a row needs a non-empty value to reach onSelected.
    if (value.has_value()) {
      if (o.onSelected) o.onSelected(value);
    } else if (o.onCanceled) {
      o.onCanceled();
    }
  }));
  return chosen;
}

ComponentRef PopupMenuButtonState::build(BuildContext&) {
  const PopupMenuButtonOptions& o = component().options;
  std::function<void()> open;
  // With open left empty, the icon button gets no press handler while disabled.
  if (o.enabled) open = bindWeak<PopupMenuButtonState>([](PopupMenuButtonState& s) { (void)s.showButtonMenu(); });
  ButtonStyle style;
  style.padding = o.padding;
  return make<IconButton>(o.icon, std::move(open),
                          ButtonOptions{.style = style, .tooltip = o.tooltip, .focusNode = focusNode()});
}

}  // namespace ve
