#include "engine/components/focus/focus_marker.h"

#include "engine/components/core/binding.h"

namespace ve {

FocusNode* enclosingFocusNode(BuildContext& context, bool depend) {
  const FocusMarker* marker = depend ? context.dependOn<FocusMarker>() : context.findInherited<FocusMarker>();
  if (marker) return marker->node.get();
  Binding* binding = Binding::of(context);
  return binding ? &binding->focusManager().rootScope() : nullptr;
}

}  // namespace ve
