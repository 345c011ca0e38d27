#pragma once
// Paints `child` as a floating layer, over a cached picture of what was painted before it:
// what changes or moves inside it repaints only its own areas, never the content beneath.
// See render_view.h.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_floating_layer.h"

namespace ve {

class FloatingLayer : public SingleChildRenderObjectComponentOf<RenderFloatingLayer> {
 public:
  explicit FloatingLayer(ComponentRef child, Key key = {}) : RenderObjectComponentOf(std::move(child), std::move(key)) {}

  std::unique_ptr<RenderFloatingLayer> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderFloatingLayer>();
  }
};

}  // namespace ve
