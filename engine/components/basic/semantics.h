#pragma once
// Tells assistive technology what its child is: a label, a tooltip, a header, a button, whether
// it is enabled, a live region. A container forms a node of its own; otherwise what the child's
// subtree says folds into this annotation where it can (a button takes in its text).
//   make<Semantics>(SemanticsProperties{.label = "Save", .button = true, .enabled = true}, child)
//   Semantics::container({.label = title, .header = true}, make<ExcludeSemantics>(row))
// `onTap` is what assistive technology calls to activate it, as a tap would (give it with
// `button`): make<Semantics>(SemanticsProperties{.button = true}, onPressed, child)
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/semantics/render_semantics_annotations.h"

namespace ve {

class Semantics : public SingleChildRenderObjectComponentOf<RenderSemanticsAnnotations> {
 public:
  Semantics(SemanticsProperties properties, ComponentRef child, bool container = false, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), properties(std::move(properties)), isContainer(container) {}
  Semantics(SemanticsProperties properties, std::function<void()> onTap, ComponentRef child, bool container = false,
            Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        properties(std::move(properties)),
        isContainer(container),
        onTap(std::move(onTap)) {}
  // A node of its own, with `properties`, around what the child says.
  static ComponentRef container(SemanticsProperties properties, ComponentRef child, Key key = {}) {
    return make<Semantics>(std::move(properties), std::move(child), true, std::move(key));
  }
  const SemanticsProperties properties;
  const bool isContainer;
  const std::function<void()> onTap{};

  std::unique_ptr<RenderSemanticsAnnotations> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderSemanticsAnnotations>(properties, isContainer, onTap);
  }
  void configureRenderObject(BuildContext&, RenderSemanticsAnnotations& r) const override {
    r.setProperties(properties);
    r.setContainer(isContainer);
    r.setOnTap(onTap);
  }
};

}  // namespace ve
