#pragma once
// Paints its subtree as a floating layer (render_object.h, render_view.h): over a cached
// picture of everything painted before it. Whatever changes inside it (a child moving across
// the screen, a relayout) repaints only the old and new areas of what changed, restored from
// that picture; the content beneath is not painted again.
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderFloatingLayer : public RenderProxyBox {
 public:
  bool isFloatingLayer() const override { return true; }
};

}  // namespace ve
