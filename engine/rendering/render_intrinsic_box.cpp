/*
 * Tightens one axis to the child's maximum intrinsic extent, lays the child out and takes its
 * size. An axis that is already tight skips the query.
 */
#include "engine/rendering/render_intrinsic_box.h"

namespace ve {

void RenderIntrinsicWidth::performLayout() {
  if (!child_) return setSize(constraints().smallest());
  BoxConstraints c = constraints();
  if (!c.hasTightWidth()) {
    double height = c.hasTightHeight() ? c.maxHeight : kInfinity;
    c = c.tighten(child_->maxIntrinsicWidth(height), std::nullopt);
  }
  child_->layout(c, true);
  setSize(child_->size());
}

void RenderIntrinsicHeight::performLayout() {
  if (!child_) return setSize(constraints().smallest());
  BoxConstraints c = constraints();
  if (!c.hasTightHeight()) {
    // A bounded width is enough here, whereas the width version passes a height only when it is
    // tight.
    double width = c.hasBoundedWidth() ? c.maxWidth : kInfinity;
    c = c.tighten(std::nullopt, child_->maxIntrinsicHeight(width));
  }
  child_->layout(c, true);
  setSize(child_->size());
}

}  // namespace ve
