#pragma once
// Lays its child out and places it by the child's size, as a delegate says (see
// render_custom_single_child_layout.h): menus at their button, tooltips by their control.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_custom_single_child_layout.h"

namespace ve {

class CustomSingleChildLayout : public SingleChildRenderObjectComponentOf<RenderCustomSingleChildLayout> {
 public:
  CustomSingleChildLayout(std::shared_ptr<const SingleChildLayoutDelegate> delegate, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), delegate(std::move(delegate)) {}
  const std::shared_ptr<const SingleChildLayoutDelegate> delegate;

  std::unique_ptr<RenderCustomSingleChildLayout> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderCustomSingleChildLayout>(delegate);
  }
  void configureRenderObject(BuildContext&, RenderCustomSingleChildLayout& r) const override {
    r.setDelegate(delegate);
  }
};

}  // namespace ve
