/*
 * Turns a menu's resolved style into components: a clipped Material for the whole menu, and a box
 * behind one row's content for its state colour, with a helper that reduces an outline to four
 * corner radii.
 */
#include "engine/material/popup_menu_surface_p.h"

#include "engine/components/basic/decorated_box.h"
#include "engine/material/material.h"

namespace ve {

// Only a rectangle keeps its own four corners; the radii go in clockwise from the top left.
BorderRadius menuBorderRadius(const OutlinedShape& shape) {
  if (shape.kind != OutlinedShape::Kind::rectangle) return BorderRadius::circular(1e6);  // the rect clamps them
  return BorderRadius{shape.topLeft, shape.topRight, shape.bottomRight, shape.bottomLeft};
}

// The clip keeps the rows' state layers and scrolled rows from painting over the rounded corners.
ComponentRef menuSurface(const MenuSurfaceStyle& style, ComponentRef child) {
  // The rows give their own text style, so the surface passes none down.
  return make<Material>(MaterialStyle{.color = style.color,
                                      .elevation = style.elevation,
                                      .shadowColor = style.shadowColor,
                                      .surfaceTintColor = style.surfaceTintColor,
                                      .shape = style.shape,
                                      .clip = true,
                                      .textStyle = std::nullopt,
                                      .inheritTextStyle = false},
                        std::move(child));
}

ComponentRef menuStateLayer(Color layer, BorderRadius radius, ComponentRef child) {
  // A transparent layer is passed as no colour, so the box has no fill to paint, yet it stays in
  // the tree and the child keeps its place when the layer changes.
  return make<DecoratedBox>(BoxDecoration{.color = layer.isTransparent() ? std::optional<Color>{} : layer,
                                          .border = BorderSide::none(),
                                          .borderRadius = radius,
                                          .shape = BoxShape::rectangle,
                                          .shadows = {}},
                            std::move(child));
}

}  // namespace ve
