#pragma once
// The base of single-child boxes that place their child at an offset (padding, alignment).
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Paints and hit tests the child at its parent-data offset.
class RenderShiftedBox : public RenderSingleChildBox {
 public:
  void paint(PaintingContext& context, Offset offset) override {
    if (child_) context.paintChild(*child_, offset + childOffset(*child_));
  }

 protected:
  bool hitTestChildren(HitTestResult& result, Offset position) override;
};

}  // namespace ve
