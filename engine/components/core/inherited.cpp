#include "engine/components/core/inherited.h"

namespace ve {

std::unique_ptr<Element> InheritedComponent::createElement() const { return std::make_unique<InheritedElement>(); }

void InheritedElement::updated(const ProxyComponent& oldComponent) {
  if (!componentAs<InheritedComponent>().updateShouldNotify(static_cast<const InheritedComponent&>(oldComponent))) return;
  // Copied: a dependent may stop depending while it is told.
  std::vector<Element*> dependents = dependents_;
  for (Element* e : dependents) e->didChangeDependencies();
}

}  // namespace ve
