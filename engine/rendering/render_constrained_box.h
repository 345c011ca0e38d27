#pragma once
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Lays its child out within its own constraints narrowed by `additional` (a fixed-size box
// passes tight constraints for the axes it fixes).
class RenderConstrainedBox : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderConstrainedBox(BoxConstraints additional = {}) : additional_(additional) {}
  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(const BoxConstraints& c);

 protected:
  void performLayout() override;
  // The child's, held within the added constraints (a fixed width is the width).
  double computeMinIntrinsicWidth(double height) override {
    return additional_.constrainWidth(RenderProxyBox::computeMinIntrinsicWidth(additional_.constrainHeight(height)));
  }
  double computeMaxIntrinsicWidth(double height) override {
    return additional_.constrainWidth(RenderProxyBox::computeMaxIntrinsicWidth(additional_.constrainHeight(height)));
  }
  double computeMinIntrinsicHeight(double width) override {
    return additional_.constrainHeight(RenderProxyBox::computeMinIntrinsicHeight(additional_.constrainWidth(width)));
  }
  double computeMaxIntrinsicHeight(double width) override {
    return additional_.constrainHeight(RenderProxyBox::computeMaxIntrinsicHeight(additional_.constrainWidth(width)));
  }

 private:
  BoxConstraints additional_;
};

}  // namespace ve
