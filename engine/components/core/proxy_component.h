#pragma once
// The base of components that wrap one child given as a field (inherited data, parent data):
// their element shows that child and learns of each new configuration before the child does.
#include "engine/components/core/element.h"

namespace ve {

class ProxyComponent : public Component {
 public:
  ProxyComponent(ComponentRef child, Key key = {}) : Component(std::move(key)), child(std::move(child)) {}
  const ComponentRef child;
};

class ProxyElement : public ComponentElement {
 public:
  void update(ComponentRef newComponent) override;

 protected:
  ComponentRef build() override { return componentAs<ProxyComponent>().child; }
  // Runs between the new component arriving and the child being updated.
  virtual void updated(const ProxyComponent& oldComponent) {}
};

}  // namespace ve
