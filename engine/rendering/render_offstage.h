#pragma once
// While offstage, the child is still laid out (so it keeps its state and size) but the box
// takes the smallest size, paints nothing, is never hit and says nothing to assistive
// technology.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderOffstage : public RenderProxyBox {
 public:
  explicit RenderOffstage(bool offstage = true) : offstage_(offstage) {}
  bool offstage() const { return offstage_; }
  void setOffstage(bool offstage) {
    if (offstage == offstage_) return;
    offstage_ = offstage;
    // Shown or hidden where it stands: its layout may not move anything.
    markNeedsPaint();
    markNeedsLayout();
  }
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }

  void paint(PaintingContext& context, Offset offset) override {
    if (!offstage_) RenderProxyBox::paint(context, offset);
  }
  void visitChildrenForSemantics(const std::function<void(RenderObject&)>& visitor) const override {
    if (!offstage_) RenderProxyBox::visitChildrenForSemantics(visitor);
  }
  bool hitTest(HitTestResult& result, Offset position) override {
    return !offstage_ && RenderProxyBox::hitTest(result, position);
  }
  Rect paintBounds() const override { return offstage_ ? Rect() : RenderProxyBox::paintBounds(); }

 protected:
  void performLayout() override {
    if (!offstage_) return RenderProxyBox::performLayout();
    if (child_) child_->layout(constraints());
    setSize(constraints().smallest());
  }
  bool paintsChildren() const override { return !offstage_; }
  double computeMinIntrinsicWidth(double h) override { return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicWidth(h); }
  double computeMaxIntrinsicWidth(double h) override { return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicWidth(h); }
  double computeMinIntrinsicHeight(double w) override { return offstage_ ? 0 : RenderProxyBox::computeMinIntrinsicHeight(w); }
  double computeMaxIntrinsicHeight(double w) override { return offstage_ ? 0 : RenderProxyBox::computeMaxIntrinsicHeight(w); }

 private:
  bool offstage_;
};

}  // namespace ve
