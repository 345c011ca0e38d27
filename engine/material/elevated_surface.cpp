#include "engine/material/elevated_surface_p.h"

#include "engine/components/basic/clip.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/material/elevation.h"

namespace ve {

namespace {

BoxDecoration decorationFor(const SurfaceLook& look, const BorderRadius& radius) {
  BoxDecoration d;
  d.color = surfaceAtElevation(look.color, look.surfaceTint, look.elevation);
  d.border = look.shape.side;
  d.borderRadius = radius;
  d.shape = look.shape.kind == OutlinedShape::Kind::circle ? BoxShape::circle : BoxShape::rectangle;
  const ElevationShadows shadows = elevationShadows(look.elevation, look.shadowColor);
  if (!shadows.isNone()) d.shadows = {shadows.ambient, shadows.key};
  return d;
}

ComponentRef surfaceWithRadius(const SurfaceLook& look, const BorderRadius& radius, ComponentRef child) {
  if (child && look.clipChild) {
    if (look.shape.kind == OutlinedShape::Kind::circle)
      child = make<ClipOval>(std::move(child));
    else if (!radius.isZero())
      child = make<ClipRRect>(radius, std::move(child));
  }
  return make<DecoratedBox>(decorationFor(look, radius), std::move(child));
}

}  // namespace

ComponentRef elevatedSurface(const SurfaceLook& look, ComponentRef child) {
  const OutlinedShape& s = look.shape;
  if (s.kind != OutlinedShape::Kind::stadium)
    return surfaceWithRadius(look, BorderRadius{s.topLeft, s.topRight, s.bottomRight, s.bottomLeft}, std::move(child));
  // A stadium's radius depends on the size it gets.
  return make<LayoutBuilder>([look, child](BuildContext&, const BoxConstraints& c) -> ComponentRef {
    const double shorter = std::min(c.maxWidth, c.maxHeight);
    const double r = std::isfinite(shorter) ? shorter / 2 : 0.0;
    return surfaceWithRadius(look, BorderRadius::circular(r), child);
  });
}

}  // namespace ve
