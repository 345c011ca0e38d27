#pragma once
// Gives its child a place in the focus tree: a node that can take keyboard focus, hear the keys
// pressed while it or something inside it has focus, and tell when that changes.
//
//   make<Focus>(child, FocusOptions{.autofocus = true, .onKeyEvent = [](FocusNode&, const KeyEvent& e) {
//     return e.key == LogicalKey::escape ? KeyEventResult::handled : KeyEventResult::ignored; }});
//
// The node is the caller's (options.node, shared so that the caller can request focus) or one
// of its own. Either way the options are applied to it on every configuration, it is attached
// while the component is in the tree and detached when it leaves.
#include <functional>
#include <memory>
#include <string>

#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_node.h"

namespace ve {

struct FocusOptions {
  std::shared_ptr<FocusNode> node = nullptr;
  // Takes focus when first shown, unless something of its scope already has focus.
  bool autofocus = false;
  bool canRequestFocus = true;
  bool skipTraversal = false;
  bool descendantsAreFocusable = true;
  FocusNode::KeyHandler onKeyEvent = {};
  // Also hears the keys nobody on the focus path handled (FocusNode::keyFallback()).
  bool keyFallback = false;
  // Called (in a microtask after the change) when the node or a descendant gains or loses focus.
  std::function<void(bool hasFocus)> onFocusChange = {};
  std::string debugLabel = {};
};

class Focus final : public StatefulComponent {
 public:
  explicit Focus(ComponentRef child, FocusOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const FocusOptions options;

  std::shared_ptr<StateBase> createState() const override;

  // The nearest focus node above `context` (the root scope when there is none); null for a
  // context of no binding's tree.
  static FocusNode* of(BuildContext& context);
};

}  // namespace ve
