#pragma once
// The state that Focus and FocusScope share: it owns (or borrows) the node, keeps it attached
// under the enclosing node while the component is in the tree, applies the component's
// settings to it on every configuration, and reports focus changes.
//
// C is the component (fields `child` and `options`); N the node type. configureNode(options, N&)
// applies the settings that differ between the two.
#include <memory>
#include <utility>
#include <vector>

#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_marker.h"
#include "engine/components/focus/focus_scope_node.h"

namespace ve {
struct FocusOptions;
struct FocusScopeOptions;
}  // namespace ve

namespace ve::detail {

// Defined beside each component.
void configureNode(const FocusOptions& options, FocusNode& node);
void configureNode(const FocusScopeOptions& options, FocusScopeNode& node);

template <class C, class N>
class FocusAttachmentState : public State<C> {
 protected:
  void initState() override {
    node_ = nodeFor(this->component());
    listen();
    configureNode(this->component().options, *node_);
    attachUnder(enclosingFocusNode(this->context()));
    // Only the first time it is shown, and only while nothing of its scope has focus, so that
    // it never takes focus away from where the user put it.
    if (this->component().options.autofocus) {
      FocusScopeNode* scope = node_->enclosingScope();
      if (scope && !scope->focusedChild()) node_->requestFocus();
    }
  }

  void didChangeDependencies() override { attachUnder(enclosingFocusNode(this->context(), /*depend=*/true)); }

  void didUpdateComponent(const C& oldComponent) override {
    std::shared_ptr<N> old;
    if (oldComponent.options.node != this->component().options.node) {
      old = std::exchange(node_, nodeFor(this->component()));
      old->removeListener(listener_);
      listen();
      // For the component the focus stays where it was: onFocusChange hears nothing of the swap.
      hadFocus_ = old->hasFocus();
      if (old->parent()) attachUnder(old->parent());
      // The nodes below move over, keeping the focus they hold.
      for (FocusNode* child : std::vector<FocusNode*>(old->children()))
        if (child->context()) child->attach(*node_, *child->context());
    }
    configureNode(this->component().options, *node_);
    if (old) {
      const bool hadPrimaryFocus = old->hasPrimaryFocus();
      old->detach();
      if (hadPrimaryFocus) node_->requestFocus();
    }
  }

  void dispose() override {
    node_->removeListener(listener_);
    // A caller's node may have moved on to another Focus already (the tree moved it within
    // one build); that one keeps it.
    if (node_->context() == &this->context() || !node_->context()) node_->detach();
  }

  ComponentRef build(BuildContext&) override { return make<FocusMarker>(node_, this->component().child); }

 private:
  static std::shared_ptr<N> nodeFor(const C& component) {
    return component.options.node ? component.options.node : std::make_shared<N>(component.options.debugLabel);
  }

  void attachUnder(FocusNode* parent) {
    if (parent && parent->attached() && node_->parent() != parent) node_->attach(*parent, this->context());
  }

  void listen() {
    hadFocus_ = node_->hasFocus();
    // Removed at teardown, so it never runs for a state that is gone.
    listener_ = node_->addListener([this] {
      const bool has = node_->hasFocus();
      if (has == hadFocus_) return;
      hadFocus_ = has;
      // Copied: the callback may give this state a new component.
      auto onFocusChange = this->component().options.onFocusChange;
      if (onFocusChange) onFocusChange(has);
    });
  }

  std::shared_ptr<N> node_;
  ListenerId listener_ = 0;
  bool hadFocus_ = false;
};

}  // namespace ve::detail
