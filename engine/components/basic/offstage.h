#pragma once
// Keeps its child in the tree (laid out, with its state) without painting or hitting it.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_offstage.h"

namespace ve {

class Offstage : public SingleChildRenderObjectComponentOf<RenderOffstage> {
 public:
  Offstage(bool offstage, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), offstage(offstage) {}
  const bool offstage;

  std::unique_ptr<RenderOffstage> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderOffstage>(offstage);
  }
  void configureRenderObject(BuildContext&, RenderOffstage& r) const override {
    r.setOffstage(offstage);
  }
};

}  // namespace ve
