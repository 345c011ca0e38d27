/*
 * Derives the kit's text style and tinted colours from the ambient theme, and builds the icon
 * circle from the same two tints, so its fill, ring and icon change together with the theme.
 */
#include "packages/vorna_ui/src/vorna_tokens.h"

#include <chrono>

#include "engine/components/basic/align.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/sized_box.h"
#include "engine/material/animated_material.h"
#include "engine/material/theme.h"

namespace vorna_ui {

ve::TextStyle VornaText::titleLarge(ve::BuildContext& context) { return ve::Theme::of(context).textTheme.titleLarge; }

ve::Color VornaTint::inkOn(ve::BuildContext& context, ve::Color base) {
  const ve::ColorScheme& s = ve::Theme::of(context).colorScheme;
  // In light, a channel of 100 with onSurface at 20 becomes 88. In dark, the factor 0 returns the
  // base unchanged.
  return ve::Color::lerp(base, s.onSurface, s.brightness == ve::Brightness::dark ? 0.0 : 0.15);
}

ve::Color VornaTint::fillOn(ve::BuildContext& context, ve::Color base) {
  const ve::ColorScheme& s = ve::Theme::of(context).colorScheme;
  return s.surface.blendedWith(base.withOpacity(s.brightness == ve::Brightness::dark ? 0.28 : 0.16));
}

ve::ComponentRef VornaIconCircle::build(ve::BuildContext& context) const {
  const ve::Color fill = VornaTint::fillOn(context, color);
  const ve::Color ink = VornaTint::inkOn(context, color);
  ve::MaterialStyle style;
  style.color = fill;
  // No elevation, shadow or surface tint, so that the material shows exactly the computed fill.
  style.elevation = 0;
  style.shadowColor = ve::colors::transparent;
  style.surfaceTintColor = ve::colors::transparent;
  style.shape = ve::OutlinedShape::circle(ve::BorderSide{ink.withOpacity(0.7), kRingWidth});
  style.clip = true;
  // A circle of size 40 holds an icon of 20.8.
  return ve::make<ve::AnimatedMaterial>(
      style, ve::make<ve::SizedBox>(size, size, ve::make<ve::Center>(ve::make<ve::Icon>(icon, size * kIconFactor, ink))),
      std::chrono::milliseconds(200));
}

}  // namespace vorna_ui
