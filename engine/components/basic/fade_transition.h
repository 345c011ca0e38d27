#pragma once
// Fades its child by an opacity animation (any listenable value from 0 to 1): a fade
// transition. Repaints, without rebuilding, whenever the value changes.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_animated_opacity.h"

namespace ve {

class FadeTransition : public SingleChildRenderObjectComponentOf<RenderAnimatedOpacity> {
 public:
  FadeTransition(std::shared_ptr<ValueListenable<double>> opacity, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), opacity(std::move(opacity)) {}
  const std::shared_ptr<ValueListenable<double>> opacity;

  std::unique_ptr<RenderAnimatedOpacity> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderAnimatedOpacity>(opacity);
  }
  void configureRenderObject(BuildContext&, RenderAnimatedOpacity& r) const override {
    r.setOpacity(opacity);
  }
};

}  // namespace ve
