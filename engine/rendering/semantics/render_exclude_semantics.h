#pragma once
// While excluding, nothing in its subtree reaches the semantics tree (text that a label above
// already says, a decorative icon). Layout, paint and hit testing are unaffected.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderExcludeSemantics : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderExcludeSemantics(bool excluding = true) : excluding_(excluding) {}
  bool excluding() const { return excluding_; }
  void setExcluding(bool excluding) {
    if (excluding == excluding_) return;
    excluding_ = excluding;
    markNeedsSemanticsUpdate();
  }

  void visitChildrenForSemantics(const std::function<void(RenderObject&)>& visitor) const override {
    if (!excluding_) RenderProxyBox::visitChildrenForSemantics(visitor);
  }

 private:
  bool excluding_;
};

}  // namespace ve
