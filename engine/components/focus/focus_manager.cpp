#include "engine/components/focus/focus_manager.h"

#include <algorithm>

#include "engine/components/focus/focus_traversal.h"

namespace ve {

FocusManager::FocusManager(EventLoop& loop) : loop_(loop), root_(std::make_shared<FocusScopeNode>("root")) {
  root_->manager_ = this;
}

FocusManager::~FocusManager() {
  // Nothing may be settled or notified any more.
  alive_.reset();
  root_->detach();
}

bool FocusManager::dispatchKey(const KeyEvent& event) {
  if (event.phase != KeyPhase::up) highlightMode_.set(FocusHighlightMode::keyboard);
  // A focus that is still to come back (its page just closed) takes this key already.
  if (settleScheduled_) settle();
  // Weak: a handler may tear down any part of the tree, this path included.
  std::vector<std::weak_ptr<FocusNode>> path;
  for (FocusNode* n = keyTarget(); n; n = n->parent()) path.push_back(n->weak_from_this());
  for (const std::weak_ptr<FocusNode>& weak : path) {
    std::shared_ptr<FocusNode> node = weak.lock();
    if (!node || node->manager() != this) continue;
    // Copied: the handler may replace the node's handler while it runs.
    FocusNode::KeyHandler handler = node->onKeyEvent();
    if (handler && handler(*node, event) == KeyEventResult::handled) return true;
  }
  for (const std::weak_ptr<FocusNode>& weak : path) {
    std::shared_ptr<FocusNode> node = weak.lock();
    if (!node || node->manager() != this || !node->asScope()) continue;
    FocusNode* found = keyFallbackOf(*node->asScope());
    std::shared_ptr<FocusNode> fallback = found ? found->weak_from_this().lock() : nullptr;
    // One on the path has heard the key already.
    if (!fallback || std::any_of(path.begin(), path.end(), [&](const auto& p) { return p.lock() == fallback; })) continue;
    FocusNode::KeyHandler handler = fallback->onKeyEvent();
    if (handler && handler(*fallback, event) == KeyEventResult::handled) return true;
  }
  return false;
}

FocusNode* FocusManager::keyFallbackOf(FocusScopeNode& scope) {
  // Depth first in child order; a nested scope (another page, a dialog) keeps its own.
  std::vector<FocusNode*> stack(scope.children().rbegin(), scope.children().rend());
  while (!stack.empty()) {
    FocusNode* n = stack.back();
    stack.pop_back();
    if (n->asScope()) continue;
    if (n->keyFallback() && n->isFocusable()) return n;
    stack.insert(stack.end(), n->children().rbegin(), n->children().rend());
  }
  return nullptr;
}

FocusNode* FocusManager::keyTarget() const {
  if (primary_) return primary_;
  FocusNode* n = root_.get();
  while (n->children().size() == 1) n = n->children().front();
  return n;
}

bool FocusManager::traverseOnKey(const KeyEvent& event) {
  if (event.key != LogicalKey::tab || event.phase == KeyPhase::up) return false;
  if (event.modifiers & (controlModifier | altModifier | metaModifier)) return false;
  if (settleScheduled_) settle();
  return moveFocus(event.modifiers & shiftModifier ? TraversalDirection::backward : TraversalDirection::forward);
}

bool FocusManager::moveFocus(TraversalDirection direction) {
  FocusScopeNode* scope = primary_ ? primary_->nearestScope() : root_.get();
  if (!scope) return false;
  std::vector<FocusNode*> order = traversalOrder(*scope);
  if (order.empty()) return false;
  const bool forward = direction == TraversalDirection::forward;
  auto at = std::find(order.begin(), order.end(), primary_);
  FocusNode* next;
  if (at == order.end()) {
    next = forward ? order.front() : order.back();
  } else if (forward) {
    next = std::next(at) == order.end() ? order.front() : *std::next(at);
  } else {
    next = at == order.begin() ? order.back() : *std::prev(at);
  }
  next->requestFocus();
  return true;
}

void FocusManager::setPrimary(FocusNode& node) {
  restoreFrom_ = nullptr;
  // Each scope on the way up remembers the way down to the new focus.
  FocusNode* below = &node;
  for (FocusScopeNode* scope = node.enclosingScope(); scope; scope = scope->enclosingScope()) {
    scope->remember(*below);
    below = scope;
  }
  primary_ = &node;
  scheduleSettle();
}

void FocusManager::unfocus(FocusNode& node) {
  FocusScopeNode* scope = node.enclosingScope();
  if (scope) scope->forget(node);
  while (scope && scope != root_.get() && !scope->isFocusable()) scope = scope->enclosingScope();
  if (!scope || scope == root_.get()) {
    primary_ = nullptr;
    restoreFrom_ = nullptr;
    scheduleSettle();
    return;
  }
  setPrimary(*scope);
}

void FocusManager::nodeDetaching(FocusNode& node) {
  FocusScopeNode* scope = node.enclosingScope();
  if (scope) scope->forget(node);
  if (primary_ == &node) {
    primary_ = nullptr;
    restoreFrom_ = scope;
    scheduleSettle();
  } else if (restoreFrom_ == &node) {
    // The scope to restore from is leaving too: what its own scope focused before comes back.
    restoreFrom_ = scope;
  }
  std::erase(notifiedPath_, &node);
}

void FocusManager::nodeChangedScope(FocusNode& node) {
  // The scopes above the focus must lead down to it along its new path.
  if (primary_ && node.hasFocus()) setPrimary(*primary_);
}

void FocusManager::scheduleSettle() {
  if (!alive_ || settleScheduled_) return;
  settleScheduled_ = true;
  std::weak_ptr<bool> alive = alive_;
  loop_.scheduleMicrotask([this, alive] {
    if (!alive.expired() && settleScheduled_) settle();
  });
}

void FocusManager::settle() {
  settleScheduled_ = false;
  if (!primary_ && restoreFrom_) {
    FocusScopeNode* scope = restoreFrom_;
    restoreFrom_ = nullptr;
    while (scope && scope != root_.get() && !scope->isFocusable()) scope = scope->enclosingScope();
    if (scope == root_.get()) {
      if (FocusNode* child = scope->focusedChild()) child->requestFocus();
    } else if (scope) {
      scope->requestFocus();
    }
    settleScheduled_ = false;
  }
  restoreFrom_ = nullptr;

  std::vector<FocusNode*> path;
  for (FocusNode* n = primary_; n; n = n->parent()) path.push_back(n);
  FocusNode* notifiedPrimary = notifiedPath_.empty() ? nullptr : notifiedPath_.front();
  const bool primaryMoved = notifiedPrimary != primary_;
  // Those whose hasFocus() or hasPrimaryFocus() changed since listeners were last told.
  std::vector<std::shared_ptr<FocusNode>> changed;
  auto note = [&](FocusNode* n) {
    if (!n) return;
    std::shared_ptr<FocusNode> shared = n->weak_from_this().lock();
    if (shared && std::find(changed.begin(), changed.end(), shared) == changed.end()) changed.push_back(shared);
  };
  for (FocusNode* n : notifiedPath_)
    if (std::find(path.begin(), path.end(), n) == path.end()) note(n);
  for (FocusNode* n : path)
    if (std::find(notifiedPath_.begin(), notifiedPath_.end(), n) == notifiedPath_.end()) note(n);
  if (primaryMoved) {
    note(notifiedPrimary);
    note(primary_);
  }
  notifiedPath_ = std::move(path);
  // A listener may end the whole tree, this manager included.
  std::weak_ptr<bool> alive = alive_;
  for (const auto& n : changed) {
    if (alive.expired()) return;
    n->notifyFocusChanged();
  }
  if (primaryMoved && !alive.expired()) notifyListeners();
}

}  // namespace ve
