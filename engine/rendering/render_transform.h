#pragma once
// Paints and hit tests its child through a transform, applied about `origin` (in the box's
// coordinates). Layout is unaffected: the box is its child's size. The canvas draws
// translations and scales; other parts of the matrix affect hit testing and transformTo() only.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderTransform : public RenderProxyBox {
 public:
  explicit RenderTransform(Matrix4 transform = {}, Offset origin = {}) : transform_(transform), origin_(origin) {}
  const Matrix4& transform() const { return transform_; }
  void setTransform(const Matrix4& transform, Offset origin = {});
  // The child's coordinates to this box's, origin included.
  Matrix4 effectiveTransform() const;

  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  // Hit where the child is shown, which may lie outside this box's own rect.
  bool hitTest(HitTestResult& result, Offset position) override {
    if (!hitTestChildren(result, position)) return false;
    result.add(*this);
    return true;
  }
  bool hitsOutsideSize() const override { return true; }
  void paint(PaintingContext& context, Offset offset) override;
  // It draws nothing itself: its extent is its child's, where the transform puts it, so that
  // moving the child repaints where the child was and is, not the box's own rect.
  Rect paintBounds() const override { return {}; }

 protected:
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  Matrix4 transform_;
  Offset origin_;
};

}  // namespace ve
