#pragma once
#include "engine/rendering/render_shifted_box.h"

namespace ve {

// Insets its child by `padding`; without a child it is the padding's size.
class RenderPadding : public RenderShiftedBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderPadding(EdgeInsets padding = {}) : padding_(padding) {}
  const EdgeInsets& padding() const { return padding_; }
  void setPadding(EdgeInsets p);

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) override;
  double computeMaxIntrinsicWidth(double height) override;
  double computeMinIntrinsicHeight(double width) override;
  double computeMaxIntrinsicHeight(double width) override;

 private:
  EdgeInsets padding_;
};

}  // namespace ve
