#pragma once
// Keeps its child in the tree (laid out, with its state) without painting or hitting it.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_offstage.h"

namespace ve {

class Offstage : public SingleChildRenderObjectComponent {
 public:
  Offstage(bool offstage, ComponentRef child, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)), offstage(offstage) {}
  const bool offstage;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderOffstage>(offstage);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderOffstage&>(r).setOffstage(offstage);
  }
};

}  // namespace ve
