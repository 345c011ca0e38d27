#pragma once
// The pieces of the popup menu that stand in for the shared Material surface and ink until
// those are available here: a raised surface (fill, tint, shadows, outline, clipped content)
// and a state layer over a control. Each is one function, so swapping them is one edit.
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
