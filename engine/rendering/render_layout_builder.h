#pragma once
// A box whose child is made while it is laid out, from the constraints it receives: the
// callback (set by the component layer) builds or updates the child, which is then laid out
// as by a proxy box. The callback runs again when the constraints change or when
// markNeedsBuild() is called.
#include <functional>

#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderLayoutBuilder : public RenderProxyBox {
 public:
  using BuildCallback = std::function<void(const BoxConstraints&)>;
  void setBuildCallback(BuildCallback callback) { callback_ = std::move(callback); }
  void markNeedsBuild() {
    needsBuild_ = true;
    markNeedsLayout();
  }

 protected:
  void performLayout() override {
    if (callback_ && (needsBuild_ || !lastBuilt_ || !(*lastBuilt_ == constraints()))) {
      needsBuild_ = false;
      lastBuilt_ = constraints();
      callback_(constraints());
    }
    RenderProxyBox::performLayout();
  }
  // What the child will be depends on constraints not known to an intrinsic query: no
  // natural size is claimed.
  double computeMinIntrinsicWidth(double) override { return 0; }
  double computeMaxIntrinsicWidth(double) override { return 0; }
  double computeMinIntrinsicHeight(double) override { return 0; }
  double computeMaxIntrinsicHeight(double) override { return 0; }

 private:
  BuildCallback callback_;
  bool needsBuild_ = true;
  std::optional<BoxConstraints> lastBuilt_;
};

}  // namespace ve
