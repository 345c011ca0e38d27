#pragma once
// While ignoring, neither the box nor its subtree is hit: pointers go to what lies beneath.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderIgnorePointer : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderIgnorePointer(bool ignoring = true) : ignoring_(ignoring) {}
  bool ignoring() const { return ignoring_; }
  void setIgnoring(bool ignoring) { ignoring_ = ignoring; }

  bool hitTest(HitTestResult& result, Offset position) override {
    return !ignoring_ && RenderProxyBox::hitTest(result, position);
  }

 private:
  bool ignoring_;
};

}  // namespace ve
