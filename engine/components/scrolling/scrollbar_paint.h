/*
 * Wraps one child in a RenderScrollbar and hands it the offset whose metrics it draws, together
 * with the settings in `Look`. The component's fields are const, so a change of either takes a new
 * component, whose values are then copied to the render object.
 */
#pragma once
// Paints a scrollbar over its child from a scroll offset's metrics (see RenderScrollbar).
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_scrollbar.h"

namespace ve {

class ScrollbarPaint final : public SingleChildRenderObjectComponentOf<RenderScrollbar> {
 public:
  struct Look {
    ScrollbarStyle style;
    std::optional<ScrollbarSide> side;
    bool rightToLeft = false;
    bool thumbVisible = true;
    bool trackVisible = false;
    bool interactive = true;
  };
  ScrollbarPaint(std::shared_ptr<ViewportOffset> source, Look look, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), source(std::move(source)), look(look) {}
  const std::shared_ptr<ViewportOffset> source;
  const Look look;

  std::unique_ptr<RenderScrollbar> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderScrollbar>(look.style, look.side, look.rightToLeft);
  }
  // The metrics source, visibility and interactivity are set only here, not by the constructor, so
  // a new render object needs this call too.
  void configureRenderObject(BuildContext&, RenderScrollbar& r) const override {
    r.setMetricsSource(source);
    r.setStyle(look.style);
    r.setSide(look.side, look.rightToLeft);
    r.setVisibility(look.thumbVisible, look.trackVisible);
    r.setInteractive(look.interactive);
  }
};

}  // namespace ve
