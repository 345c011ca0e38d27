#pragma once
// A Material icon by name ("settings_remote", "help_outline_rounded"), in a square of `size`.
// It says nothing to assistive technology: a glyph has no words. Where it means something, a
// label says it (Semantics with a label around it, or its control's tooltip).
#include <string>

#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_icon.h"

namespace ve {

class Icon : public LeafRenderObjectComponentOf<RenderIcon> {
 public:
  explicit Icon(std::string name, double size = kDefaultIconSize, Color color = colors::black, Key key = {})
      : RenderObjectComponentOf(std::move(key)), name(std::move(name)), size(size), color(color) {}
  const std::string name;
  const double size;
  const Color color;

  std::unique_ptr<RenderIcon> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIcon>(icons::byName(name), size, color);
  }
  void configureRenderObject(BuildContext&, RenderIcon& r) const override {
    r.setIcon(icons::byName(name), size, color);
  }
};

}  // namespace ve
