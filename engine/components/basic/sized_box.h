#pragma once
// Boxes that constrain their child's size.
//
// SizedBox fixes the width and/or height (absent: the child's, or 0 without a child, within
// the parent's constraints). ConstrainedBox narrows the parent's constraints by its own.
#include <optional>

#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_constrained_box.h"

namespace ve {

class ConstrainedBox : public SingleChildRenderObjectComponentOf<RenderConstrainedBox> {
 public:
  ConstrainedBox(BoxConstraints constraints, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), constraints(constraints) {}
  const BoxConstraints constraints;

  std::unique_ptr<RenderConstrainedBox> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderConstrainedBox>(constraints);
  }
  void configureRenderObject(BuildContext&, RenderConstrainedBox& r) const override {
    r.setAdditionalConstraints(constraints);
  }
};

class SizedBox : public SingleChildRenderObjectComponentOf<RenderConstrainedBox> {
 public:
  SizedBox(std::optional<double> width, std::optional<double> height, ComponentRef child = nullptr, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), width(width), height(height) {}
  // As big as the parent allows.
  static std::shared_ptr<const SizedBox> expand(ComponentRef child = nullptr) {
    return make<SizedBox>(kInfinity, kInfinity, std::move(child));
  }
  // Zero size: a component that shows nothing.
  static std::shared_ptr<const SizedBox> shrink(ComponentRef child = nullptr) {
    return make<SizedBox>(0.0, 0.0, std::move(child));
  }
  const std::optional<double> width, height;

  std::unique_ptr<RenderConstrainedBox> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(width, height));
  }
  void configureRenderObject(BuildContext&, RenderConstrainedBox& r) const override {
    r.setAdditionalConstraints(BoxConstraints::tightFor(width, height));
  }
};

}  // namespace ve
