/*
 * Hands the page and the animation it is given to a fade transition, keeping no state of its own.
 */
#include "engine/components/navigation/page_route.h"

#include "engine/components/basic/fade_transition.h"

namespace ve {

ComponentRef PageRoute::buildTransitions(BuildContext&, const std::shared_ptr<AnimationController>& animation,
                                         ComponentRef child) {
  return make<FadeTransition>(animation, std::move(child));
}

}  // namespace ve
