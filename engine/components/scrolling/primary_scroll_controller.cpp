/*
 * Finds the nearest inherited controller; a missing PrimaryScrollController and one that holds
 * null give the same null result.
 */
#include "engine/components/scrolling/primary_scroll_controller.h"

namespace ve {

std::shared_ptr<ScrollController> PrimaryScrollController::of(BuildContext& context) {
  const PrimaryScrollController* p = context.dependOn<PrimaryScrollController>();
  return p ? p->controller : nullptr;
}

}  // namespace ve
