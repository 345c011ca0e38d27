/*
 * Connects Focus to the shared attachment state, which calls configureNode on mounting and on each
 * new configuration.
 */
#include "engine/components/focus/focus.h"

#include "engine/components/focus/focus_attachment_p.h"

namespace ve {

namespace detail {
// The autofocus, onFocusChange and debugLabel options are absent because the attachment state
// reads them itself.
void configureNode(const FocusOptions& options, FocusNode& node) {
  node.setOnKeyEvent(options.onKeyEvent);
  node.setKeyFallback(options.keyFallback);
  node.setSkipTraversal(options.skipTraversal);
  node.setDescendantsAreFocusable(options.descendantsAreFocusable);
  node.setCanRequestFocus(options.canRequestFocus);
}
}  // namespace detail

namespace {
class FocusState final : public detail::FocusAttachmentState<Focus, FocusNode> {};
}  // namespace

std::shared_ptr<StateBase> Focus::createState() const { return std::make_shared<FocusState>(); }

FocusNode* Focus::of(BuildContext& context) { return enclosingFocusNode(context); }

}  // namespace ve
