/*
 * Copies the flex factor and fit into the child's parent data, asking the parent for layout only
 * when either differs.
 */
#include "engine/components/basic/flex.h"

namespace ve {

void Flexible::applyParentData(RenderObject& renderObject) const {
  auto* data = dynamic_cast<FlexParentData*>(renderObject.parentData());
  if (!data || (data->flex == flex && data->fit == fit)) return;
  data->flex = flex;
  data->fit = fit;
  if (RenderObject* parent = renderObject.parent()) parent->markNeedsLayout();
}

}  // namespace ve
