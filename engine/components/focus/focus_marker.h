#pragma once
// Tells a subtree which focus node encloses it: Focus and FocusScope put one above their child,
// and the nodes below attach under it. Replacing the node makes the nodes below move to the
// new one.
#include <memory>

#include "engine/components/core/inherited.h"
#include "engine/components/focus/focus_node.h"

namespace ve {

class FocusMarker final : public InheritedComponent {
 public:
  FocusMarker(std::shared_ptr<FocusNode> node, ComponentRef child)
      : InheritedComponent(std::move(child)), node(std::move(node)) {}
  const std::shared_ptr<FocusNode> node;

  bool updateShouldNotify(const InheritedComponent& oldComponent) const override {
    return node != static_cast<const FocusMarker&>(oldComponent).node;
  }
};

// The focus node that encloses `context`: the nearest Focus or FocusScope above it, or the root
// scope of its binding; null for a context of no binding's tree. With `depend`, `context`
// rebuilds when that node is replaced.
FocusNode* enclosingFocusNode(BuildContext& context, bool depend = false);

}  // namespace ve
