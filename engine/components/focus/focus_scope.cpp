/*
 * Applies a scope's options to its node and looks up the scope around a given context; attaching
 * the node is left to the inherited attachment state.
 */
#include "engine/components/focus/focus_scope.h"

#include "engine/components/focus/focus_attachment_p.h"

namespace ve {

namespace detail {
// All four settings are overwritten, so an option left at its default resets what a caller had set
// on its own node.
void configureNode(const FocusScopeOptions& options, FocusScopeNode& node) {
  node.setOnKeyEvent(options.onKeyEvent);
  node.setTextDirection(options.textDirection);
  node.setDescendantsAreFocusable(options.descendantsAreFocusable);
  node.setCanRequestFocus(options.canRequestFocus);
}
}  // namespace detail

namespace {
class FocusScopeState final : public detail::FocusAttachmentState<FocusScope, FocusScopeNode> {};
}  // namespace

std::shared_ptr<StateBase> FocusScope::createState() const { return std::make_shared<FocusScopeState>(); }

FocusScopeNode* FocusScope::of(BuildContext& context) {
  FocusNode* node = enclosingFocusNode(context);
  return node ? node->nearestScope() : nullptr;
}

}  // namespace ve
