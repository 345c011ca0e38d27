#pragma once
// Groups the focus of its subtree (a page, a dialog): Tab stays inside it, it remembers what
// inside it had focus last, and when it leaves the tree the focus goes back to what had it
// before the scope took it. A route shows its page in one of these.
//
// The node is the caller's (options.node) or one of its own; the options are applied to it on
// every configuration.
#include <functional>
#include <memory>
#include <string>

#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_scope_node.h"

namespace ve {

struct FocusScopeOptions {
  std::shared_ptr<FocusScopeNode> node = nullptr;
  // Takes focus when first shown, unless something of its enclosing scope already has focus.
  bool autofocus = false;
  bool canRequestFocus = true;
  bool descendantsAreFocusable = true;
  FocusNode::KeyHandler onKeyEvent = {};
  std::function<void(bool hasFocus)> onFocusChange = {};
  // Orders Tab traversal inside the scope.
  TextDirection textDirection = TextDirection::ltr;
  std::string debugLabel = {};
};

class FocusScope final : public StatefulComponent {
 public:
  explicit FocusScope(ComponentRef child, FocusScopeOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const FocusScopeOptions options;

  std::shared_ptr<StateBase> createState() const override;

  // The nearest scope above `context` (the root scope when there is none); null for a context
  // of no binding's tree.
  static FocusScopeNode* of(BuildContext& context);
};

}  // namespace ve
