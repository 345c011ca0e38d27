#pragma once
// The raised surface behind a card or an app bar: a fill tinted for its elevation, the
// elevation's shadows, the shape's outline and border side, and the child clipped to the shape.
// Components that need a surface go through this one function, so that the surface can be
// replaced in one place.
#include "engine/base/color.h"
#include "engine/components/core/component.h"
#include "engine/material/shape.h"

namespace ve {

struct SurfaceLook {
  Color color = colors::transparent;
  // Laid over the colour by elevation; transparent leaves the colour as it is.
  Color surfaceTint = colors::transparent;
  double elevation = 0;
  Color shadowColor = colors::black;
  OutlinedShape shape = OutlinedShape::rectangle();
  // Clip the child to the shape (content that would stick out of rounded corners).
  bool clipChild = true;
};

ComponentRef elevatedSurface(const SurfaceLook& look, ComponentRef child);

}  // namespace ve
