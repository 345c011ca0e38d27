#pragma once
// Folds everything its subtree says into one node (a row of a setting's name and its value is
// read as one thing). Layout, paint and hit testing are its child's.
#include "engine/rendering/render_proxy_box.h"
#include "engine/rendering/semantics/semantics_configuration.h"

namespace ve {

class RenderMergeSemantics : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  void describeSemanticsConfiguration(SemanticsConfiguration& config) const override {
    config.mergesDescendants = true;
  }
};

}  // namespace ve
