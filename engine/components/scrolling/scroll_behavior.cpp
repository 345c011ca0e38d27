/*
 * Gives the base answers a subclass may override, and finds the behaviour that applies to a
 * context. A configuration whose behaviour is null counts as none, so of() never returns null.
 */
#include "engine/components/scrolling/scroll_behavior.h"

namespace ve {

std::set<PointerDeviceKind> ScrollBehavior::dragDevices() const {
  // A mouse drag selects or moves things on the desktop; it does not scroll.
  return {PointerDeviceKind::touch, PointerDeviceKind::pen};
}

std::shared_ptr<const ScrollPhysics> ScrollBehavior::physics(BuildContext&) const { return ScrollPhysics::clamping(); }

ComponentRef ScrollBehavior::buildScrollbar(BuildContext&, ComponentRef child, const ScrollableDetails&) const {
  return child;
}

std::shared_ptr<const ScrollBehavior> ScrollConfiguration::of(BuildContext& context) {
  const ScrollConfiguration* c = context.dependOn<ScrollConfiguration>();
  return c && c->behavior ? c->behavior : defaultBehavior();
}

std::shared_ptr<const ScrollBehavior> ScrollConfiguration::defaultBehavior() {
  // Built on the first call and shared afterwards, so repeated lookups yield the same pointer.
  static const auto behavior = std::make_shared<const ScrollBehavior>();
  return behavior;
}

}  // namespace ve
