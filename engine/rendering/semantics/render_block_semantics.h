#pragma once
// While blocking, what was painted before it (its earlier siblings, and theirs up to the
// nearest semantics node above) drops out of the semantics tree: the screen under a modal
// barrier stays painted but is no longer offered to assistive technology. Its own subtree
// still counts. Layout, paint and hit testing are its child's.
#include "engine/rendering/render_proxy_box.h"
#include "engine/rendering/semantics/semantics_configuration.h"

namespace ve {

class RenderBlockSemantics : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderBlockSemantics(bool blocking = true) : blocking_(blocking) {}
  bool blocking() const { return blocking_; }
  void setBlocking(bool blocking) {
    if (blocking == blocking_) return;
    blocking_ = blocking;
    markNeedsSemanticsUpdate();
  }

  void describeSemanticsConfiguration(SemanticsConfiguration& config) const override {
    config.blocksEarlierSiblings = blocking_;
  }

 private:
  bool blocking_;
};

}  // namespace ve
