/*
 * Makes a child usable from the keyboard by wrapping it in a Focus whose key handler calls
 * onActivate for a plain Enter or Space and leaves other keys unhandled.
 */
#include "engine/components/focus/activatable.h"

#include "engine/components/focus/focus.h"
#include "engine/components/focus/shortcut_activator.h"

namespace ve {

ComponentRef Activatable::build(BuildContext&) const {
  FocusOptions focus;
  focus.node = options.node;
  focus.autofocus = options.autofocus;
  focus.canRequestFocus = static_cast<bool>(onActivate);
  focus.onFocusChange = options.onFocusChange;
  focus.debugLabel = options.debugLabel;
  // Captures a copy of the callback, since a caller's node can keep this handler after the
  // component is gone.
  focus.onKeyEvent = [onActivate = onActivate](FocusNode&, const KeyEvent& event) {
    static const ShortcutActivator enter = ShortcutActivator::key(LogicalKey::enter, 0, /*includeRepeats=*/false);
    static const ShortcutActivator space = ShortcutActivator::key(LogicalKey::space, 0, /*includeRepeats=*/false);
    if (!onActivate || !(enter.accepts(event) || space.accepts(event))) return KeyEventResult::ignored;
    onActivate();
    return KeyEventResult::handled;
  };
  return make<Focus>(child, std::move(focus));
}

}  // namespace ve
