/*
 * Finds the focus node that encloses a build context: the nearest marker's node, else the
 * binding's root scope, or null without tree services.
 */
#include "engine/components/focus/focus_marker.h"

#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus_manager.h"

namespace ve {

FocusNode* enclosingFocusNode(BuildContext& context, bool depend) {
  const FocusMarker* marker = depend ? context.dependOn<FocusMarker>() : context.findInherited<FocusMarker>();
  if (marker) return marker->node.get();
  TreeServices* services = context.services();
  return services ? &services->focus.rootScope() : nullptr;
}

}  // namespace ve
