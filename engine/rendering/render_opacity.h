#pragma once
// Paints its child faded to `opacity` (0 to 1). At 0 the child is not painted at all; it is
// still laid out and still hit tested, as an invisible control stays in place, but it says
// nothing to assistive technology.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderOpacity : public RenderProxyBox {
 public:
  explicit RenderOpacity(double opacity = 1.0) : opacity_(opacity) {}
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);

  void paint(PaintingContext& context, Offset offset) override;
  void visitChildrenForSemantics(const std::function<void(RenderObject&)>& visitor) const override {
    if (opacity_ > 0) RenderProxyBox::visitChildrenForSemantics(visitor);
  }

 private:
  double opacity_;
};

}  // namespace ve
