#pragma once
// What a menu tells each of its rows: the focus node the row is to use (the menu moves the
// focus between them with the arrow keys) and whether the row takes the focus when the menu
// opens.
#include <memory>

#include "engine/components/core/inherited.h"
#include "engine/components/focus/focus_node.h"

namespace ve {

class PopupMenuSlot final : public InheritedComponent {
 public:
  PopupMenuSlot(std::shared_ptr<FocusNode> node, bool focusFirst, ComponentRef child)
      : InheritedComponent(std::move(child)), node(std::move(node)), focusFirst(focusFirst) {}
  const std::shared_ptr<FocusNode> node;
  const bool focusFirst;

  bool updateShouldNotify(const InheritedComponent& old) const override {
    const auto& o = static_cast<const PopupMenuSlot&>(old);
    return o.node != node || o.focusFirst != focusFirst;
  }
};

}  // namespace ve
