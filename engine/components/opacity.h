/*
 * Hands a fixed opacity to a RenderOpacity; a newly made render object receives it through the
 * same setter that later updates use, so both cases behave alike.
 */
#pragma once
// Fades its child; at opacity 0 the child paints nothing.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_opacity.h"

namespace ve {

class Opacity : public SingleChildRenderObjectComponent {
 public:
  Opacity(double opacity, ComponentRef child, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)), opacity(opacity) {}
  const double opacity;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    auto r = std::make_unique<RenderOpacity>();
    r->setOpacity(opacity);
    return r;
  }
  // The unchecked cast holds because createRenderObject makes a RenderOpacity and nothing else.
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderOpacity&>(r).setOpacity(opacity);
  }
};

}  // namespace ve
