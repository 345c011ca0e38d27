/*
 * Hands its insets to a RenderPadding, through the constructor at first and through setPadding
 * afterwards.
 */
#pragma once
// Insets its child by the given padding.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_padding.h"

namespace ve {

class Padding : public SingleChildRenderObjectComponentOf<RenderPadding> {
 public:
  Padding(EdgeInsets padding, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), padding(padding) {}
  const EdgeInsets padding;

  std::unique_ptr<RenderPadding> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPadding>(padding);
  }
  void configureRenderObject(BuildContext&, RenderPadding& r) const override {
    // The field is const, so a changed padding arrives with a new component and reaches the
    // existing render object here.
    r.setPadding(padding);
  }
};

}  // namespace ve
