#pragma once
// Boxes that size their child to its natural extent along one axis: a menu as wide as its
// widest row (IntrinsicWidth), a row as tall as its tallest child (IntrinsicHeight). Each
// costs an intrinsic query of the subtree per layout, so use them where content decides.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Lays its child out with a tight width: the child's maximum intrinsic width for the height
// it may take, held within the constraints.
class RenderIntrinsicWidth : public RenderProxyBox {
 protected:
  void performLayout() override;
};

// Lays its child out with a tight height: the child's maximum intrinsic height for the width
// it may take, held within the constraints.
class RenderIntrinsicHeight : public RenderProxyBox {
 protected:
  void performLayout() override;
};

}  // namespace ve
