#pragma once
// Fades its child by an opacity animation (any listenable value from 0 to 1): a fade
// transition. Repaints, without rebuilding, whenever the value changes.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_animated_opacity.h"

namespace ve {

class FadeTransition : public SingleChildRenderObjectComponent {
 public:
  FadeTransition(std::shared_ptr<ValueListenable<double>> opacity, ComponentRef child, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)), opacity(std::move(opacity)) {}
  const std::shared_ptr<ValueListenable<double>> opacity;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderAnimatedOpacity>(opacity);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderAnimatedOpacity&>(r).setOpacity(opacity);
  }
};

}  // namespace ve
