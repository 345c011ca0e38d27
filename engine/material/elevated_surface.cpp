#include "engine/material/elevated_surface_p.h"

#include "engine/material/material.h"

namespace ve {

ComponentRef elevatedSurface(const SurfaceLook& look, ComponentRef child) {
  // The callers give their own text styles, so the surface passes none down.
  return make<Material>(MaterialStyle{.color = look.color,
                                      .elevation = look.elevation,
                                      .shadowColor = look.shadowColor,
                                      .surfaceTintColor = look.surfaceTint,
                                      .shape = look.shape,
                                      .clip = look.clipChild,
                                      .textStyle = std::nullopt,
                                      .inheritTextStyle = false},
                        std::move(child));
}

}  // namespace ve
