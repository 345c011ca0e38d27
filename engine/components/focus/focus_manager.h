#pragma once
// Keeps the keyboard focus of one binding: the root scope of the focus tree, the node with
// primary focus, and how the user last drove the interface (highlightMode()).
//
// Keys: dispatchKey() offers an event to the focused node and then to each ancestor, nearest
// first, until one handles it. With nothing focused, the event starts at the deepest node that
// encloses every other one (the chain down from the root while each node has one child), so
// shortcuts wrapped around the whole app hear keys before anything is focused. A key nobody on
// that path handled goes to the key fallbacks (FocusNode::keyFallback()) of the scopes on the
// path, nearest scope first: each scope's first focusable fallback outside its nested scopes.
//
// Restoring: when the focused node leaves the tree (its page closed), focus goes back to the
// node its scope focused before; when the whole scope leaves, to what the enclosing scope
// focused before the scope took focus. This settles in a microtask, after the tree has
// finished changing, and so do the listeners' notifications.
#include <memory>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/base/input_event.h"
#include "engine/base/observable_value.h"
#include "engine/components/focus/focus_highlight_mode.h"
#include "engine/components/focus/focus_scope_node.h"
#include "engine/components/focus/traversal_direction.h"
#include "engine/runtime/event_loop.h"

namespace ve {

class BuildContext;

// Listeners hear when the primary focus moves (after it moved, in a microtask).
class FocusManager final : public ChangeNotifier {
 public:
  explicit FocusManager(EventLoop& loop);
  // Detaches the nodes still attached (nodes that callers keep alive outlive the manager).
  ~FocusManager() override;
  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;

  FocusScopeNode& rootScope() { return *root_; }
  // The node with primary focus; null when nothing is focused.
  FocusNode* primaryFocus() const { return primary_; }
  // The element of the focused node, whose ancestors a caller may search; null when nothing
  // is focused.
  BuildContext* focusedContext() const { return primary_ ? primary_->context() : nullptr; }

  FocusHighlightMode highlightMode() const { return highlightMode_.get(); }
  ValueListenable<FocusHighlightMode>& highlightModeListenable() { return highlightMode_; }

  // ---- Input (the binding calls these) -------------------------------------------------
  // Offers `event` up the focus tree; true when a node handled it. Any key pressed switches
  // to keyboard highlighting.
  bool dispatchKey(const KeyEvent& event);
  // Tab and Shift+Tab (without Control, Alt or Meta) move focus; true when they did.
  bool traverseOnKey(const KeyEvent& event);
  // A pointer went down: back to pointer highlighting.
  void handlePointerDown() { highlightMode_.set(FocusHighlightMode::pointer); }

  // Moves focus to the next or previous focusable node of the focused node's scope in
  // reading order, wrapping around; false when the scope has none to move to.
  bool moveFocus(TraversalDirection direction);

 private:
  friend class FocusNode;
  friend class FocusScopeNode;

  // Node callbacks.
  void setPrimary(FocusNode& node);
  void unfocus(FocusNode& node);
  void nodeDetaching(FocusNode& node);
  void nodeChangedScope(FocusNode& node);

  void scheduleSettle();
  void settle();
  FocusNode* keyTarget() const;
  static FocusNode* keyFallbackOf(FocusScopeNode& scope);

  EventLoop& loop_;
  std::shared_ptr<FocusScopeNode> root_;
  FocusNode* primary_ = nullptr;
  // The scope whose history decides the new focus after the focused node left the tree.
  FocusScopeNode* restoreFrom_ = nullptr;
  // What listeners were last told: the focused node and its ancestors.
  std::vector<FocusNode*> notifiedPath_;
  bool settleScheduled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ObservableValue<FocusHighlightMode> highlightMode_{FocusHighlightMode::pointer};
};

}  // namespace ve
