#pragma once
// The base of single-child boxes that place their child at an offset (padding, alignment).
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Paints and hit tests the child at its parent-data offset.
class RenderShiftedBox : public RenderSingleChildBox {
 public:
  void paint(PaintingContext& context, Offset offset) override {
    if (child_) context.paintChild(*child_, offset + childOffset(*child_));
  }

 protected:
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  // The child's, by default: a box that only places its child adds nothing to its extent.
  double computeMinIntrinsicWidth(double height) override { return child_ ? child_->minIntrinsicWidth(height) : 0; }
  double computeMaxIntrinsicWidth(double height) override { return child_ ? child_->maxIntrinsicWidth(height) : 0; }
  double computeMinIntrinsicHeight(double width) override { return child_ ? child_->minIntrinsicHeight(width) : 0; }
  double computeMaxIntrinsicHeight(double width) override { return child_ ? child_->maxIntrinsicHeight(width) : 0; }
};

}  // namespace ve
