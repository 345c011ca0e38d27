/*
 * Carries the insets to a RenderPadding: through its constructor when the render object is made,
 * and through setPadding when a later component updates the existing one.
 */
#pragma once
// Insets its child by the given padding.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_padding.h"

namespace ve {

class Padding : public SingleChildRenderObjectComponent {
 public:
  Padding(EdgeInsets padding, ComponentRef child, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)), padding(padding) {}
  const EdgeInsets padding;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPadding>(padding);
  }
  // The unchecked cast relies on createRenderObject making a RenderPadding.
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderPadding&>(r).setPadding(padding);
  }
};

}  // namespace ve
