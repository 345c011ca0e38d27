#pragma once
// Shows one child through a window of its own size, scrolled by `offset` along `axisDirection`
// and clipped (see RenderViewport).
#include "engine/components/core/render_object_component.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/rendering/render_viewport.h"

namespace ve {

class Viewport final : public SingleChildRenderObjectComponentOf<RenderViewport>, public ViewportBoundary {
 public:
  Viewport(AxisDirection axisDirection, std::shared_ptr<ViewportOffset> offset, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), axisDirection(axisDirection), offset(std::move(offset)) {}
  const AxisDirection axisDirection;
  const std::shared_ptr<ViewportOffset> offset;

  std::unique_ptr<RenderViewport> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderViewport>(axisDirection, offset);
  }
  void configureRenderObject(BuildContext&, RenderViewport& r) const override {
    r.setAxisDirection(axisDirection);
    r.setOffset(offset);
  }
};

}  // namespace ve
