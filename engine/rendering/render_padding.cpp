/*
 * Lays the child out in the constraints less the padding, places it at the left and top insets,
 * and adds the padding back to get its own size. The intrinsic sizes follow the same sum, so a
 * parent that asks ahead gets figures that match the layout.
 */
#include "engine/rendering/render_padding.h"

#include <algorithm>

namespace ve {

void RenderPadding::setPadding(EdgeInsets p) {
  if (p == padding_) return;
  padding_ = p;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child_) {
    setSize(c.constrain({padding_.horizontal(), padding_.vertical()}));
    return;
  }
  child_->layout(c.deflate(padding_), true);
  setChildOffset(*child_, {padding_.left, padding_.top});
  Size cs = child_->size();
  // With 8 on the left, 8 on the right and a child 100 wide, this asks for 116; the constraints
  // have the last word.
  setSize(c.constrain({cs.width + padding_.horizontal(), cs.height + padding_.vertical()}));
}

// The child is measured in what is left of the given extent once the padding is taken off.
double RenderPadding::computeMinIntrinsicWidth(double height) {
  // A height of 10 with 16 of vertical padding asks the child about 0, not -6.
  double inner = child_ ? child_->minIntrinsicWidth(std::max(0.0, height - padding_.vertical())) : 0;
  return inner + padding_.horizontal();
}

double RenderPadding::computeMaxIntrinsicWidth(double height) {
  double inner = child_ ? child_->maxIntrinsicWidth(std::max(0.0, height - padding_.vertical())) : 0;
  return inner + padding_.horizontal();
}

double RenderPadding::computeMinIntrinsicHeight(double width) {
  double inner = child_ ? child_->minIntrinsicHeight(std::max(0.0, width - padding_.horizontal())) : 0;
  return inner + padding_.vertical();
}

double RenderPadding::computeMaxIntrinsicHeight(double width) {
  double inner = child_ ? child_->maxIntrinsicHeight(std::max(0.0, width - padding_.horizontal())) : 0;
  return inner + padding_.vertical();
}

}  // namespace ve
