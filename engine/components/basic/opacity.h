/*
 * Carries an opacity value to a RenderOpacity, using setOpacity both for a new render object and
 * for an existing one.
 */
#pragma once
// Fades its child; at opacity 0 the child paints nothing.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_opacity.h"

namespace ve {

class Opacity : public SingleChildRenderObjectComponentOf<RenderOpacity> {
 public:
  Opacity(double opacity, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), opacity(opacity) {}
  const double opacity;

  std::unique_ptr<RenderOpacity> makeRenderObject(BuildContext&) const override {
    auto r = std::make_unique<RenderOpacity>();
    // The render object is constructed without a value, so it is set here before the object is
    // handed over.
    r->setOpacity(opacity);
    return r;
  }
  void configureRenderObject(BuildContext&, RenderOpacity& r) const override {
    r.setOpacity(opacity);
  }
};

}  // namespace ve
