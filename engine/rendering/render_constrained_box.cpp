/*
 * Lays the child out within the added constraints, held inside the incoming ones, and takes its
 * size, or the smallest allowed without a child.
 */
#include "engine/rendering/render_constrained_box.h"

namespace ve {

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& c) {
  if (c == additional_) return;
  additional_ = c;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  BoxConstraints c = additional_.enforce(constraints());
  if (child_) {
    child_->layout(c, true);
    setSize(child_->size());
  } else {
    setSize(c.constrain({0, 0}));
  }
}

}  // namespace ve
