/*
 * Asks a delegate for the box's size from the constraints alone, then for the child's constraints,
 * and last for the child's position, which needs both sizes. Intrinsic queries go through the same
 * size function.
 */
#include "engine/rendering/render_custom_single_child_layout.h"

#include <cmath>
#include <typeinfo>

namespace ve {

void RenderCustomSingleChildLayout::setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> delegate) {
  if (delegate == delegate_) return;
  const SingleChildLayoutDelegate& next = *delegate;
  const SingleChildLayoutDelegate& current = *delegate_;
  bool relayout = typeid(next) != typeid(current) || delegate->shouldRelayout(current);
  delegate_ = std::move(delegate);
  if (relayout) markNeedsLayout();
}

Size RenderCustomSingleChildLayout::sizeAt(double width, double height) const {
  // An infinite extent leaves its axis open: width infinity and height 40 make only the height
  // tight. If the delegate then answers with an infinite width, 0 is reported.
  BoxConstraints c = BoxConstraints::tightFor(std::isfinite(width) ? std::optional(width) : std::nullopt,
                                              std::isfinite(height) ? std::optional(height) : std::nullopt);
  Size s = c.constrain(delegate_->sizeFor(c));
  return {std::isfinite(s.width) ? s.width : 0, std::isfinite(s.height) ? s.height : 0};
}

void RenderCustomSingleChildLayout::performResize() { setSize(delegate_->sizeFor(constraints())); }

void RenderCustomSingleChildLayout::performLayout() {
  if (!child_) return;
  child_->layout(delegate_->constraintsForChild(constraints()), true);
  setChildOffset(*child_, delegate_->positionForChild(size(), child_->size()));
}

}  // namespace ve
