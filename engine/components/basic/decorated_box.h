#pragma once
// Paints a decoration (fill, border, radii or circle, shadows) behind its child. ColoredBox
// is the common case of a plain fill.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_decorated_box.h"

namespace ve {

class DecoratedBox : public SingleChildRenderObjectComponentOf<RenderDecoratedBox> {
 public:
  DecoratedBox(BoxDecoration decoration, ComponentRef child = nullptr, bool foreground = false, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        decoration(std::move(decoration)),
        foreground(foreground) {}
  const BoxDecoration decoration;
  const bool foreground;

  std::unique_ptr<RenderDecoratedBox> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderDecoratedBox>(decoration, foreground);
  }
  void configureRenderObject(BuildContext&, RenderDecoratedBox& r) const override {
    r.setDecoration(decoration, foreground);
  }
};

class ColoredBox : public DecoratedBox {
 public:
  ColoredBox(Color color, ComponentRef child = nullptr, Key key = {})
      : DecoratedBox(BoxDecoration{.color = color}, std::move(child), false, std::move(key)), color(color) {}
  const Color color;
};

}  // namespace ve
