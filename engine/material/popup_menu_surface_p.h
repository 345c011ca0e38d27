#pragma once
// The popup menu's surface and its rows' state layer: the menu on a Material surface of the
// popup-menu theme's look (fill, tint, shadows, outline, clipped content), and a translucent
// layer under a row's content that shows its hover, focus or press.
#include "engine/base/color.h"
#include "engine/components/core/component.h"
#include "engine/material/shape.h"
#include "engine/rendering/border_radius.h"

namespace ve {

struct MenuSurfaceStyle {
  Color color;
  OutlinedShape shape;
  double elevation = 0;
  Color shadowColor;
  Color surfaceTintColor;
};

// `child` on a surface of `style`, clipped to its outline.
ComponentRef menuSurface(const MenuSurfaceStyle& style, ComponentRef child);

// `child` over a translucent `layer` (nothing when the layer is transparent) with corners of
// `radius`: the state layer sits on the container, under the content.
ComponentRef menuStateLayer(Color layer, BorderRadius radius, ComponentRef child);

// The corner radii of `shape` on a box (a stadium or circle as fully rounded corners).
BorderRadius menuBorderRadius(const OutlinedShape& shape);

}  // namespace ve
