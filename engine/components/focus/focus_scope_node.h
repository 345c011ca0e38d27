#pragma once
// A focus node that groups others (a page, a dialog): it remembers which of its descendants
// had focus, most recent last, so that focus can return to the right place. Focusing the scope
// focuses the descendant it last focused; with none left it holds primary focus itself.
// Tab and Shift+Tab stay within the nearest scope of the focused node.
//
// The history holds, for each scope, the nodes whose nearest enclosing scope it is (a nested
// scope stands for everything inside it). A node leaves the history when it detaches or moves
// to another scope.
#include <memory>
#include <vector>

#include "engine/components/focus/focus_node.h"
#include "engine/text/paragraph.h"

namespace ve {

class FocusScopeNode final : public FocusNode {
 public:
  using FocusNode::FocusNode;
  ~FocusScopeNode() override;

  FocusScopeNode* asScope() override { return this; }
  const FocusScopeNode* asScope() const override { return this; }

  // The descendant that last had focus and can still take it, or null.
  FocusNode* focusedChild() const;
  void requestFocus() override;

  // The reading direction that orders Tab traversal inside this scope.
  TextDirection textDirection() const { return textDirection_; }
  void setTextDirection(TextDirection direction) { textDirection_ = direction; }

 private:
  friend class FocusManager;
  void remember(FocusNode& node);
  void forget(const FocusNode& node);

  // Weak: an entry never keeps a node alive, and one whose node is gone is passed over.
  std::vector<std::weak_ptr<FocusNode>> history_;
  TextDirection textDirection_ = TextDirection::ltr;
};

}  // namespace ve
