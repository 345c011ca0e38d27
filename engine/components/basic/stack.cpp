/*
 * Copies a Positioned's position into its child's parent data, and asks the parent for layout only
 * when it differs.
 */
#include "engine/components/basic/stack.h"

namespace ve {

void Positioned::applyParentData(RenderObject& renderObject) const {
  auto* data = dynamic_cast<StackParentData*>(renderObject.parentData());
  if (!data || data->position == position) return;
  data->position = position;
  if (RenderObject* parent = renderObject.parent()) parent->markNeedsLayout();
}

}  // namespace ve
