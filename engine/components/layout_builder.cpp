/*
 * Moves the building of the child from the rebuild phase into layout. A rebuild only marks the
 * render object, which later calls back into buildChild() with the constraints. The callback
 * captures the element, so it is set in mount() and cleared in unmount().
 */
#include "engine/components/layout_builder.h"

#include "engine/rendering/render_layout_builder.h"

namespace ve {

std::unique_ptr<RenderObject> LayoutBuilder::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderLayoutBuilder>();
}

std::unique_ptr<Element> LayoutBuilder::createElement() const { return std::make_unique<LayoutBuilderElement>(); }

void LayoutBuilderElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  // Must follow the base mount(), as it needs the render object to exist.
  static_cast<RenderLayoutBuilder&>(*renderObject()).setBuildCallback([this](const BoxConstraints& c) { buildChild(c); });
}

void LayoutBuilderElement::performRebuild() {
  // Building waits for layout, where the constraints are known.
  if (RenderObject* r = renderObject()) static_cast<RenderLayoutBuilder&>(*r).markNeedsBuild();
}

void LayoutBuilderElement::buildChild(const BoxConstraints& constraints) {
  if (!mounted()) return;
  ComponentRef built = componentAs<LayoutBuilder>().builder(*this, constraints);
  child_ = updateChild(std::move(child_), built, 0);
}

void LayoutBuilderElement::unmount() {
  // Cleared first, so that no layout builds a child into an element being taken down.
  if (RenderObject* r = renderObject()) static_cast<RenderLayoutBuilder&>(*r).setBuildCallback(nullptr);
  if (child_) child_->unmount();
  RenderObjectElement::unmount();
}

}  // namespace ve
