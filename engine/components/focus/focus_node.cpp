/*
 * Links focus nodes into a tree of raw parent and child pointers and answers focus questions by
 * walking up it. The focus itself lives in the manager, so a node holds no focused flag: requests
 * pass to the manager only when the node is focusable, and attaching or detaching tells it what
 * its remembered paths must drop or relearn.
 */
#include "engine/components/focus/focus_node.h"

#include <algorithm>
#include <cassert>

#include "engine/components/core/element.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/components/focus/focus_scope_node.h"
#include "engine/rendering/render_box.h"

namespace ve {

FocusNode::FocusNode(std::string debugLabel) : debugLabel_(std::move(debugLabel)) {}

FocusNode::~FocusNode() { detach(); }

void FocusNode::setCanRequestFocus(bool value) {
  if (value == canRequestFocus_) return;
  canRequestFocus_ = value;
  // Focus held by a descendant stays, since only this node stopped accepting it.
  if (!value && hasPrimaryFocus()) unfocus();
}

void FocusNode::setDescendantsAreFocusable(bool value) {
  if (value == descendantsAreFocusable_) return;
  descendantsAreFocusable_ = value;
  if (value || !manager_) return;
  // Focus held inside moves out, scope by scope, until it rests on this node or above.
  while (FocusNode* primary = manager_->primaryFocus()) {
    if (primary == this || !primary->isDescendantOf(*this)) break;
    // The flag is already false here, so scopes inside this node are not focusable and the manager
    // passes over them when it picks the next holder.
    primary->unfocus();
  }
}

FocusScopeNode* FocusNode::enclosingScope() const {
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (FocusScopeNode* scope = p->asScope()) return scope;
  return nullptr;
}

FocusScopeNode* FocusNode::nearestScope() {
  FocusScopeNode* self = asScope();
  return self ? self : enclosingScope();
}

bool FocusNode::isDescendantOf(const FocusNode& ancestor) const {
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

bool FocusNode::isFocusable() const {
  if (!manager_ || !canRequestFocus_) return false;
  // A node's own descendantsAreFocusable_ does not count against itself, only those of its
  // ancestors.
  for (FocusNode* p = parent_; p; p = p->parent_)
    if (!p->descendantsAreFocusable_) return false;
  return true;
}

Rect FocusNode::rect() const {
  RenderBox* box = context_ ? context_->renderBox() : nullptr;
  if (!box || !box->attached() || !box->hasSize()) return Rect();
  return box->globalRect();
}

bool FocusNode::hasPrimaryFocus() const { return manager_ && manager_->primaryFocus() == this; }

bool FocusNode::hasFocus() const {
  FocusNode* primary = manager_ ? manager_->primaryFocus() : nullptr;
  return primary && (primary == this || primary->isDescendantOf(*this));
}

void FocusNode::requestFocus() {
  if (isFocusable()) manager_->setPrimary(*this);
}

void FocusNode::unfocus() {
  if (hasFocus()) manager_->unfocus(*this);
}

void FocusNode::attach(FocusNode& parent, BuildContext& context) {
  assert(parent.attached() && "Attach a focus node under an attached node (the root scope at the top).");
  assert(&parent != this && !parent.isDescendantOf(*this) && "A focus node cannot be attached inside itself.");
  context_ = &context;
  if (manager_ && manager_ != parent.manager_) detach();
  if (parent_ == &parent) return;
  if (!manager_) {
    manager_ = parent.manager_;
    parent_ = &parent;
    parent.children_.push_back(this);
    return;
  }
  // Read before unlinking, because the walk needs parent_. A move under the same manager keeps the
  // children and the focus.
  const FocusScopeNode* scopeBefore = enclosingScope();
  unlinkFromParent();
  parent_ = &parent;
  parent.children_.push_back(this);
  if (enclosingScope() != scopeBefore) manager_->nodeChangedScope(*this);
}

void FocusNode::detach() {
  if (!manager_) {
    context_ = nullptr;
    return;
  }
  // Deepest first, so that focus held inside climbs out one scope at a time.
  while (!children_.empty()) children_.back()->detach();
  // Must precede unlinking, as the manager finds the enclosing scope through parent_. With focus
  // on c in scope B in scope A, detaching B makes B the scope to restore from, then A.
  manager_->nodeDetaching(*this);
  unlinkFromParent();
  manager_ = nullptr;
  context_ = nullptr;
}

void FocusNode::unlinkFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

}  // namespace ve
