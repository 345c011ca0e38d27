#pragma once
// Small fixtures for the focus tests: focusable boxes placed at exact rects on a board, named
// by their node's label.
#include <string>
#include <vector>

#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/focus/focus.h"
#include "engine/components/focus/focus_manager.h"

namespace ve::focus_test {

// A focusable box at `rect` (view coordinates when it sits on a board), keyed and labelled
// `label`.
inline ComponentRef box(const std::string& label, Rect rect, FocusOptions options = {}) {
  options.debugLabel = label;
  return make<Positioned>(StackPosition::fromRect(rect), make<Focus>(make<SizedBox>(std::nullopt, std::nullopt), options),
                          Key::value(label));
}

// The children stacked over the whole view, in the order given (which is not reading order).
inline ComponentRef board(std::vector<ComponentRef> children) { return make<Stack>(std::move(children)); }

// The label of the focused node, "" when nothing is focused.
inline std::string focusedLabel(FocusManager& manager) {
  FocusNode* node = manager.primaryFocus();
  return node ? node->debugLabel() : "";
}

// The attached node labelled `label` (depth first from the root scope), or null.
inline FocusNode* nodeLabelled(FocusManager& manager, const std::string& label) {
  std::vector<FocusNode*> todo{&manager.rootScope()};
  while (!todo.empty()) {
    FocusNode* n = todo.back();
    todo.pop_back();
    if (n->debugLabel() == label) return n;
    todo.insert(todo.end(), n->children().begin(), n->children().end());
  }
  return nullptr;
}

}  // namespace ve::focus_test
