/*
 * Resolves an icon name through icons::byName() and passes the result, with size and color, to a
 * RenderIcon. The lookup runs both on creation and on each update, so a changed name takes effect
 * in the existing render object.
 */
#pragma once
// A Material icon by name ("settings_remote", "help_outline_rounded"), in a square of `size`.
#include <string>

#include "engine/components/render_object_component.h"
#include "engine/rendering/render_icon.h"

namespace ve {

class Icon : public LeafRenderObjectComponent {
 public:
  explicit Icon(std::string name, double size = kDefaultIconSize, Color color = colors::black, Key key = {})
      : LeafRenderObjectComponent(std::move(key)), name(std::move(name)), size(size), color(color) {}
  const std::string name;
  const double size;
  const Color color;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIcon>(icons::byName(name), size, color);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    // The cast holds because createRenderObject() makes nothing but a RenderIcon.
    static_cast<RenderIcon&>(r).setIcon(icons::byName(name), size, color);
  }
};

}  // namespace ve
