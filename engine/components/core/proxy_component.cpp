/*
 * Updates a proxy element in a fixed order: new component stored, updated() hook, child rebuilt.
 */
#include "engine/components/core/proxy_component.h"

namespace ve {

void ProxyElement::update(ComponentRef newComponent) {
  // This copy keeps the old component alive for updated() after the base replaces it.
  ComponentRef old = componentRef();
  ComponentElement::update(std::move(newComponent));
  updated(static_cast<const ProxyComponent&>(*old));
  rebuildNow();
}

}  // namespace ve
