#pragma once
// The raised surface behind a card, an app bar or the refresh disc: a Material surface with
// the colours the component resolved from its theme, and no text style of its own.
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
