#pragma once
// A component that describes its part of the interface entirely by its own fields and the
// inherited data it reads while building.
#include "engine/components/core/element.h"

namespace ve {

class StatelessComponent : public Component {
 public:
  using Component::Component;
  virtual ComponentRef build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatelessElement : public ComponentElement {
 public:
  void update(ComponentRef newComponent) override {
    ComponentElement::update(std::move(newComponent));
    rebuildNow();
  }

 protected:
  ComponentRef build() override { return componentAs<StatelessComponent>().build(*this); }
};

}  // namespace ve
