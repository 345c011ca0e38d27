#include "engine/components/focus/focus_scope_node.h"

#include <algorithm>
#include <cassert>

#include "engine/components/focus/focus_manager.h"

namespace ve {

FocusScopeNode::~FocusScopeNode() {
  // Detached here, while the history still exists, rather than in the base's destructor.
  detach();
}

FocusNode* FocusScopeNode::focusedChild() const {
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    std::shared_ptr<FocusNode> node = it->lock();
    // Entries of nodes that moved to another scope since are passed over.
    if (node && node->isFocusable() && node->enclosingScope() == this) return node.get();
  }
  return nullptr;
}

void FocusScopeNode::requestFocus() {
  if (!isFocusable()) return;
  if (FocusNode* child = focusedChild()) {
    child->requestFocus();
    return;
  }
  manager()->setPrimary(*this);
}

void FocusScopeNode::remember(FocusNode& node) {
  forget(node);
  std::weak_ptr<FocusNode> weak = node.weak_from_this();
  assert(!weak.expired() && "Focus nodes are shared: make them with std::make_shared.");
  history_.push_back(std::move(weak));
}

void FocusScopeNode::forget(const FocusNode& node) {
  std::erase_if(history_, [&](const std::weak_ptr<FocusNode>& entry) {
    std::shared_ptr<FocusNode> alive = entry.lock();
    return !alive || alive.get() == &node;
  });
}

}  // namespace ve
