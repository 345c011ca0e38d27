#pragma once
// The base of the boxes that only add an effect to their one child: it gives the child its own
// constraints, takes the child's size (the smallest size without a child), paints the child
// where it is and forwards hit tests.
#include "engine/rendering/painting_context.h"
#include "engine/rendering/render_single_child_box.h"

namespace ve {

class RenderProxyBox : public RenderSingleChildBox {
 public:
  void paint(PaintingContext& context, Offset offset) override {
    if (child_) context.paintChild(*child_, offset);
  }

 protected:
  void performLayout() override {
    if (child_) {
      child_->layout(constraints(), true);
      setSize(child_->size());
    } else {
      setSize(constraints().smallest());
    }
  }
  bool hitTestChildren(HitTestResult& result, Offset position) override {
    return child_ && child_->hitTest(result, position);
  }
  double computeMinIntrinsicWidth(double height) override { return child_ ? child_->minIntrinsicWidth(height) : 0; }
  double computeMaxIntrinsicWidth(double height) override { return child_ ? child_->maxIntrinsicWidth(height) : 0; }
  double computeMinIntrinsicHeight(double width) override { return child_ ? child_->minIntrinsicHeight(width) : 0; }
  double computeMaxIntrinsicHeight(double width) override { return child_ ? child_->maxIntrinsicHeight(width) : 0; }
};

}  // namespace ve
