#pragma once
// A component that wraps a child of a particular kind of parent (a flex, a stack) and writes
// into that child's parent data how the parent should lay it out (a flex factor, a position).
// It applies to the nearest render object below it.
#include "engine/components/core/proxy_component.h"

namespace ve {

class RenderObject;

class ParentDataComponent : public ProxyComponent {
 public:
  using ProxyComponent::ProxyComponent;
  // Writes into `renderObject`'s parent data; marks the render parent for layout when
  // anything changed. Does nothing under a parent that keeps no such data.
  virtual void applyParentData(RenderObject& renderObject) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class ParentDataElement : public ProxyElement {
 public:
  void applyTo(RenderObject& renderObject) const {
    componentAs<ParentDataComponent>().applyParentData(renderObject);
  }

 protected:
  void updated(const ProxyComponent& oldComponent) override;
};

}  // namespace ve
