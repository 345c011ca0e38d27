/*
 * Wires the hints page into a popup route: the list moves once into a shared, unchanging vector,
 * and buildPage() hands that pointer to the view. The reduceMotion flag, fixed at construction,
 * governs both the duration and the fade.
 */
#include "packages/vorna_ui/src/vorna_hints_route.h"

#include "engine/components/basic/fade_transition.h"
#include "packages/vorna_ui/src/vorna_hints_view.h"

namespace vorna_ui::detail {

HintsRoute::HintsRoute(std::vector<Hint> hints, bool reduceMotion)
    : PopupRoute(ve::RouteSettings{.name = "hints", .arguments = {}}),
      hints(std::make_shared<const std::vector<Hint>>(std::move(hints))),
      reduceMotion(reduceMotion) {}

ve::Duration HintsRoute::transitionDuration() const { return reduceMotion ? ve::Duration::zero() : kFade; }

ve::ComponentRef HintsRoute::buildPage(ve::BuildContext&, const std::shared_ptr<ve::AnimationController>&) {
  return ve::make<HintsView>(hints);
}

ve::ComponentRef HintsRoute::buildTransitions(ve::BuildContext&, const std::shared_ptr<ve::AnimationController>& animation,
                                              ve::ComponentRef child) {
  // Leaves out the fade as well, to match the zero duration.
  if (reduceMotion) return child;
  return ve::make<ve::FadeTransition>(animation, std::move(child));
}

}  // namespace vorna_ui::detail
