/*
 * Describes overlapping children as immutable components and hands their settings to a
 * RenderStack. A Stack passes its alignment and fit when the render object is made, and again
 * through setters on an update. A Positioned makes no render object of its own here; it writes its
 * position into the parent data of the child's render object.
 */
#pragma once
// Children painted on top of each other; Positioned places a child at given edges or a rect.
#include "engine/components/core/parent_data_component.h"
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_stack.h"

namespace ve {

class Stack : public MultiChildRenderObjectComponentOf<RenderStack> {
 public:
  explicit Stack(std::vector<ComponentRef> children, Alignment alignment = Alignment::topLeft(),
                 StackFit fit = StackFit::loose, Key key = {})
      : RenderObjectComponentOf(std::move(children), std::move(key)), alignment(alignment), fit(fit) {}
  const Alignment alignment;
  const StackFit fit;

  std::unique_ptr<RenderStack> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderStack>(alignment, fit);
  }
  // Must cover the same fields as makeRenderObject, or an updated component would leave an old
  // value in the render object.
  void configureRenderObject(BuildContext&, RenderStack& stack) const override {
    stack.setAlignment(alignment);
    stack.setFit(fit);
  }
};

class Positioned : public ParentDataComponent {
 public:
  Positioned(StackPosition position, ComponentRef child, Key key = {})
      : ParentDataComponent(std::move(child), std::move(key)), position(position) {}
  static std::shared_ptr<const Positioned> fromRect(const Rect& rect, ComponentRef child) {
    return make<Positioned>(StackPosition::fromRect(rect), std::move(child));
  }
  static std::shared_ptr<const Positioned> fill(ComponentRef child) {
    return make<Positioned>(StackPosition{0.0, 0.0, 0.0, 0.0, {}, {}}, std::move(child));
  }
  const StackPosition position;

  // Has an effect only if the render object carries StackParentData; otherwise it returns without
  // a change.
  void applyParentData(RenderObject& renderObject) const override;
};

}  // namespace ve
