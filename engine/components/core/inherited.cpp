#include "engine/components/core/inherited.h"

namespace ve {

void ProxyElement::update(ComponentRef newComponent) {
  ComponentRef old = componentRef();
  ComponentElement::update(std::move(newComponent));
  updated(static_cast<const ProxyComponent&>(*old));
  rebuildNow();
}

std::unique_ptr<Element> InheritedComponent::createElement() const { return std::make_unique<InheritedElement>(); }

void InheritedElement::updated(const ProxyComponent& oldComponent) {
  if (!componentAs<InheritedComponent>().updateShouldNotify(static_cast<const InheritedComponent&>(oldComponent))) return;
  // Copied: a dependent may stop depending while it is told.
  std::vector<Element*> dependents = dependents_;
  for (Element* e : dependents) e->didChangeDependencies();
}

}  // namespace ve
