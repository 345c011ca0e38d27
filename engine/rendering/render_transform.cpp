/*
 * Shows its child through a matrix without laying it out again. Painting, hit testing and
 * coordinate conversion all go through effectiveTransform(), so they agree on where the child is.
 */
#include "engine/rendering/render_transform.h"

namespace ve {

void RenderTransform::setTransform(const Matrix4& transform, Offset origin) {
  if (transform == transform_ && origin == origin_) return;
  transform_ = transform;
  origin_ = origin;
  markNeedsPaint();
  // The subtree moves without a layout: its semantics rects follow.
  markNeedsSemanticsUpdate();
}

Matrix4 RenderTransform::effectiveTransform() const {
  if (origin_ == Offset()) return transform_;
  // Read from the right: the origin moves to zero, the matrix applies, the origin moves back.
  // Scaling by 2 about (10, 10) keeps that point and takes (20, 10) to (30, 10).
  return Matrix4::translation(origin_.dx, origin_.dy) * transform_ * Matrix4::translation(-origin_.dx, -origin_.dy);
}

void RenderTransform::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  RenderProxyBox::applyPaintTransform(child, transform);
  // Multiplied on the right, so a child's point goes through this transform before those gathered
  // so far.
  transform = transform * effectiveTransform();
}

void RenderTransform::paint(PaintingContext& context, Offset offset) {
  if (!child_) return;
  context.pushTransform(offset, effectiveTransform(), [this](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o); });
}

bool RenderTransform::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child_) return false;
  RenderBox& c = *child_;
  return result.addWithPaintTransform(effectiveTransform(), position, [&](HitTestResult& r, Offset p) { return c.hitTest(r, p); });
}

}  // namespace ve
