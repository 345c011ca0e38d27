#pragma once
// A place that can hold keyboard focus. Nodes form a tree parallel to the element tree: a
// Focus component attaches its node under the nearest node above it and detaches it when it
// leaves the tree. The focus manager (one per binding) knows the node with primary focus; that
// node and all its ancestors have focus.
//
// Ownership: nodes are shared (made with std::make_shared); the tree's links and the
// manager's pointers are non-owning and are cut from both ends when a node detaches or is
// destroyed, so none outlives its node.
//
// Edge behaviour:
// - requestFocus() does nothing on a node that is detached, cannot request focus, or lies
//   below a node whose descendants may not be focused.
// - unfocus() does nothing unless the node has focus.
// - Listeners hear of focus changes after the change, in a microtask, once per batch of
//   changes, the focused node first and then up; a node that detaches is not told that it
//   lost focus.
// - rect() is empty while the node's element has no laid-out, attached box.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/base/geometry.h"
#include "engine/base/input_event.h"
#include "engine/components/focus/key_event_result.h"

namespace ve {

class BuildContext;
class FocusManager;
class FocusScopeNode;

class FocusNode : public ChangeNotifier, public std::enable_shared_from_this<FocusNode> {
 public:
  // Offered key events while this node or a descendant has focus, nearest first.
  using KeyHandler = std::function<KeyEventResult(FocusNode& node, const KeyEvent& event)>;

  explicit FocusNode(std::string debugLabel = {});
  ~FocusNode() override;
  FocusNode(const FocusNode&) = delete;
  FocusNode& operator=(const FocusNode&) = delete;

  const std::string& debugLabel() const { return debugLabel_; }

  // ---- Settings ------------------------------------------------------------------------
  // A node that may no longer take focus gives up the focus it holds.
  bool canRequestFocus() const { return canRequestFocus_; }
  void setCanRequestFocus(bool value);
  // Tab passes over a node that skips traversal; it can still be focused otherwise.
  bool skipTraversal() const { return skipTraversal_; }
  void setSkipTraversal(bool value) { skipTraversal_ = value; }
  // When false, nothing below this node can take focus (a covered page); focus inside leaves.
  bool descendantsAreFocusable() const { return descendantsAreFocusable_; }
  void setDescendantsAreFocusable(bool value);
  const KeyHandler& onKeyEvent() const { return onKeyEvent_; }
  void setOnKeyEvent(KeyHandler handler) { onKeyEvent_ = std::move(handler); }
  // A key fallback also hears the keys that nothing on the focus path handled while the focus
  // is elsewhere in its scope (or nothing is focused): a page's main scrolling list does.
  bool keyFallback() const { return keyFallback_; }
  void setKeyFallback(bool value) { keyFallback_ = value; }

  // ---- Where it is ---------------------------------------------------------------------
  bool attached() const { return manager_ != nullptr; }
  FocusManager* manager() const { return manager_; }
  FocusNode* parent() const { return parent_; }
  const std::vector<FocusNode*>& children() const { return children_; }
  // The element this node is attached at; null for the root scope and while detached.
  BuildContext* context() const { return context_; }
  virtual FocusScopeNode* asScope() { return nullptr; }
  virtual const FocusScopeNode* asScope() const { return nullptr; }
  // The nearest scope above this node (not the node itself).
  FocusScopeNode* enclosingScope() const;
  // This node when it is a scope, otherwise its enclosing scope.
  FocusScopeNode* nearestScope();
  bool isDescendantOf(const FocusNode& ancestor) const;
  // Whether requestFocus() would take effect: attached, allowed, and no ancestor forbids it.
  bool isFocusable() const;
  // The element's box in the view's logical coordinates.
  Rect rect() const;

  // ---- Focus ---------------------------------------------------------------------------
  bool hasPrimaryFocus() const;
  // This node or one of its descendants has primary focus.
  bool hasFocus() const;
  // Makes this node the primary focus (a scope passes it on to the child it last focused).
  virtual void requestFocus();
  // Gives focus up to the enclosing scope, which forgets this node; nothing keeps focus when
  // that scope is the root.
  void unfocus();

  // ---- Attaching (Focus components do this) --------------------------------------------
  // Attaches under `parent` (which must be attached) for the element `context`, or moves an
  // attached node there.
  void attach(FocusNode& parent, BuildContext& context);
  // Leaves the tree with every descendant; focus held inside moves back to where it was
  // before (see FocusManager).
  void detach();

 private:
  friend class FocusManager;
  void unlinkFromParent();
  void notifyFocusChanged() { notifyListeners(); }

  std::string debugLabel_;
  FocusManager* manager_ = nullptr;
  FocusNode* parent_ = nullptr;
  std::vector<FocusNode*> children_;
  BuildContext* context_ = nullptr;
  KeyHandler onKeyEvent_;
  bool canRequestFocus_ = true;
  bool skipTraversal_ = false;
  bool descendantsAreFocusable_ = true;
  bool keyFallback_ = false;
};

}  // namespace ve
