/*
 * Turns a list of shortcuts into the key handler of a Focus node that cannot itself be focused.
 */
#include "engine/components/focus/shortcuts.h"

#include "engine/components/focus/focus.h"

namespace ve {

ComponentRef Shortcuts::build(BuildContext&) const {
  FocusOptions options;
  options.canRequestFocus = false;
  options.skipTraversal = true;
  options.debugLabel = "shortcuts";
  // The handler captures a copy of the list, so it does not refer back to this component.
  options.onKeyEvent = [shortcuts = shortcuts](FocusNode&, const KeyEvent& event) {
    for (const Shortcut& s : shortcuts) {
      // Skipping a disabled entry also gives later entries for the same key their chance.
      if (!s.onInvoke || !s.activator.accepts(event)) continue;
      s.onInvoke();
      return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
  };
  return make<Focus>(child, std::move(options));
}

}  // namespace ve
