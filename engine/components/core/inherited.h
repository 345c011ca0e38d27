#pragma once
// Data that a subtree reads from its nearest enclosing provider (theme, media data...).
// Elements that read it with dependOn<T>() rebuild when the provider is replaced by one whose
// updateShouldNotify() says the data changed; nothing else in the subtree rebuilds unless its
// own component changed.
#include <vector>

#include "engine/components/core/proxy_component.h"

namespace ve {

class InheritedComponent : public ProxyComponent {
 public:
  using ProxyComponent::ProxyComponent;
  // Whether replacing `oldComponent` by this one must rebuild the dependents.
  virtual bool updateShouldNotify(const InheritedComponent& oldComponent) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class InheritedElement : public ProxyElement {
 public:
  InheritedElement* asInheritedElement() override { return this; }
  void addDependent(Element& e) { dependents_.push_back(&e); }
  void removeDependent(Element& e) { std::erase(dependents_, &e); }
  const std::vector<Element*>& dependents() const { return dependents_; }

 protected:
  void updated(const ProxyComponent& oldComponent) override;

 private:
  std::vector<Element*> dependents_;
};

}  // namespace ve
