/*
 * Builds a card by settling each look from its own options or else the theme, then nesting margin,
 * semantics node and surface.
 */
#include "engine/material/card.h"

#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/material/elevated_surface_p.h"
#include "engine/material/theme.h"

namespace ve {

ComponentRef Card::build(BuildContext& context) const {
  const CardTheme& t = Theme::of(context).card;
  // value_or evaluates its argument even when the option is set, so the theme's entries must all
  // be filled in.
  const SurfaceLook look{
      .color = options.color.value_or(*t.color),
      .surfaceTint = options.surfaceTintColor.value_or(*t.surfaceTintColor),
      .elevation = options.elevation.value_or(*t.elevation),
      .shadowColor = options.shadowColor.value_or(*t.shadowColor),
      .shape = options.shape.value_or(*t.shape),
      .clipChild = true,
  };
  return make<Padding>(options.margin.value_or(*t.margin),
                       Semantics::container({}, elevatedSurface(look, child)));
}

}  // namespace ve
