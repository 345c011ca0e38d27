/*
 * Writes parent data again whenever the wrapping component is replaced, provided a render object
 * exists below it.
 */
#include "engine/components/core/parent_data_component.h"

#include "engine/rendering/render_object.h"

namespace ve {

std::unique_ptr<Element> ParentDataComponent::createElement() const { return std::make_unique<ParentDataElement>(); }

void ParentDataElement::updated(const ProxyComponent&) {
  if (RenderObject* r = renderObject()) applyTo(*r);
}

}  // namespace ve
