#pragma once
// Binds key combinations to callbacks for its subtree: while anything inside it has focus, a
// key that nothing nearer the focus handled is matched against the activators in order, and
// the first that accepts it runs its callback. With nothing focused, shortcuts that wrap the
// whole app still hear keys (see FocusManager), so app-wide shortcuts work from the start.
//
//   make<Shortcuts>(std::vector<Shortcut>{{ShortcutActivator::key(LogicalKey::escape), close}}, child);
//
// A shortcut without a callback is disabled and lets its key pass on. The Shortcuts itself
// never takes focus and Tab passes over it.
#include <functional>
#include <vector>

#include "engine/components/core/stateless.h"
#include "engine/components/focus/shortcut_activator.h"

namespace ve {

struct Shortcut {
  ShortcutActivator activator;
  std::function<void()> onInvoke;
};

class Shortcuts final : public StatelessComponent {
 public:
  Shortcuts(std::vector<Shortcut> shortcuts, ComponentRef child, Key key = {})
      : StatelessComponent(std::move(key)), shortcuts(std::move(shortcuts)), child(std::move(child)) {}
  const std::vector<Shortcut> shortcuts;
  const ComponentRef child;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
