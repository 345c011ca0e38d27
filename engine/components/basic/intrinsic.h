#pragma once
// Sizes its child to the child's natural width (IntrinsicWidth) or height (IntrinsicHeight)
// within the constraints: a menu as wide as its widest row.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_intrinsic_box.h"

namespace ve {

class IntrinsicWidth : public SingleChildRenderObjectComponentOf<RenderIntrinsicWidth> {
 public:
  explicit IntrinsicWidth(ComponentRef child, Key key = {}) : RenderObjectComponentOf(std::move(child), std::move(key)) {}
  std::unique_ptr<RenderIntrinsicWidth> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIntrinsicWidth>();
  }
};

class IntrinsicHeight : public SingleChildRenderObjectComponentOf<RenderIntrinsicHeight> {
 public:
  explicit IntrinsicHeight(ComponentRef child, Key key = {}) : RenderObjectComponentOf(std::move(child), std::move(key)) {}
  std::unique_ptr<RenderIntrinsicHeight> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIntrinsicHeight>();
  }
};

}  // namespace ve
