#include "engine/material/material_scroll_behavior.h"

#include "engine/material/scrollbar.h"

namespace ve {

std::set<PointerDeviceKind> MaterialScrollBehavior::dragDevices() const {
  return {PointerDeviceKind::touch, PointerDeviceKind::pen};
}

std::shared_ptr<const ScrollPhysics> MaterialScrollBehavior::physics(BuildContext&) const {
  return ScrollPhysics::clamping();
}

ComponentRef MaterialScrollBehavior::buildScrollbar(BuildContext&, ComponentRef child,
                                                    const ScrollableDetails& details) const {
  // The bar follows the scrollable directly below it (depth 0), whatever else shares its
  // controller.
  return make<Scrollbar>(std::move(child), ScrollbarOptions{.controller = details.controller});
}

}  // namespace ve
