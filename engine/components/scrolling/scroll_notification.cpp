/*
 * Counts viewports by testing the component of a visited ancestor for the ViewportBoundary base.
 */
#include "engine/components/scrolling/scroll_notification.h"

namespace ve {

void ScrollNotification::visitAncestor(const BuildContext& ancestor) const {
  if (dynamic_cast<const ViewportBoundary*>(&ancestor.component())) ++depth_;
}

}  // namespace ve
