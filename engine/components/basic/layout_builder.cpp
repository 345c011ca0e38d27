/*
 * Defers building to layout: the element gives its render object a callback that runs the builder
 * with the constraints and updates the child, while a rebuild only marks the render object.
 */
#include "engine/components/basic/layout_builder.h"


namespace ve {

std::unique_ptr<Element> LayoutBuilder::createElement() const { return std::make_unique<LayoutBuilderElement>(); }

void LayoutBuilderElement::mount(Element* parent, int slot) {
  SingleChildRenderObjectElement::mount(parent, slot);
  renderObjectAs<RenderLayoutBuilder>()->setBuildCallback([this](const BoxConstraints& c) { buildChild(c); });
}

void LayoutBuilderElement::performRebuild() {
  // Building waits for layout, where the constraints are known.
  if (auto* r = renderObjectAs<RenderLayoutBuilder>()) r->markNeedsBuild();
}

void LayoutBuilderElement::buildChild(const BoxConstraints& constraints) {
  if (!mounted()) return;
  ComponentRef built = componentAs<LayoutBuilder>().builder(*this, constraints);
  updateSingleChild(built);
}

void LayoutBuilderElement::unmount() {
  // The callback captures a raw this, so it is cleared before the element is torn down.
  if (auto* r = renderObjectAs<RenderLayoutBuilder>()) r->setBuildCallback(nullptr);
  SingleChildRenderObjectElement::unmount();
}

}  // namespace ve
