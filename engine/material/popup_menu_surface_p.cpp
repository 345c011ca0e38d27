#include "engine/material/popup_menu_surface_p.h"

#include "engine/components/basic/clip.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/material/elevation.h"

namespace ve {

BorderRadius menuBorderRadius(const OutlinedShape& shape) {
  if (shape.kind != OutlinedShape::Kind::rectangle) return BorderRadius::circular(1e6);  // the rect clamps them
  return BorderRadius{shape.topLeft, shape.topRight, shape.bottomRight, shape.bottomLeft};
}

ComponentRef menuSurface(const MenuSurfaceStyle& style, ComponentRef child) {
  const BorderRadius radius = menuBorderRadius(style.shape);
  const ElevationShadows shadows = elevationShadows(style.elevation, style.shadowColor);
  BoxDecoration decoration{
      .color = surfaceAtElevation(style.color, style.surfaceTintColor, style.elevation),
      .border = BorderSide::none(),
      .borderRadius = radius,
      .shape = BoxShape::rectangle,
      .shadows = shadows.isNone() ? std::vector<BoxShadow>{} : std::vector<BoxShadow>{shadows.ambient, shadows.key},
  };
  ComponentRef content = make<ClipRRect>(radius, std::move(child));
  // The outline is drawn over the content, so a row's highlight does not cover it.
  if (!style.shape.side.isNone())
    content = make<DecoratedBox>(BoxDecoration{.color = std::nullopt,
                                               .border = style.shape.side,
                                               .borderRadius = radius,
                                               .shape = BoxShape::rectangle,
                                               .shadows = {}},
                                 std::move(content), /*foreground=*/true);
  return make<DecoratedBox>(std::move(decoration), std::move(content));
}

ComponentRef menuStateLayer(Color layer, BorderRadius radius, ComponentRef child) {
  return make<DecoratedBox>(BoxDecoration{.color = layer.isTransparent() ? std::optional<Color>{} : layer,
                                          .border = BorderSide::none(),
                                          .borderRadius = radius,
                                          .shape = BoxShape::rectangle,
                                          .shadows = {}},
                            std::move(child));
}

}  // namespace ve
