/*
 * Resolves a surface's unset looks from the ambient theme, then wraps the content in its text
 * style and a MaterialShape that receives the colour, shadows, shape and clip.
 */
#include "engine/material/material.h"

#include "engine/components/basic/default_text_style.h"
#include "engine/material/elevation.h"
#include "engine/material/material_shape.h"
#include "engine/material/theme.h"

namespace ve {

Color Material::surfaceColor(const MaterialStyle& style, const ThemeData& theme) {
  const ColorScheme& s = theme.colorScheme;
  const Color color = style.color.value_or(s.surface);
  // Returns before the tint is applied, so a transparent surface stays transparent at any
  // elevation.
  if (color.isTransparent()) return color;  // no sheet to tint
  return surfaceAtElevation(color, style.surfaceTintColor.value_or(s.surfaceTint), style.elevation);
}

TextStyle Material::contentTextStyle(const MaterialStyle& style, const ThemeData& theme) {
  const TextStyle base = theme.textTheme.bodyMedium.merge({.color = theme.colorScheme.onSurface});
  // Entries set in the style win; those left unset keep bodyMedium in onSurface.
  return style.textStyle ? base.merge(*style.textStyle) : base;
}

ComponentRef Material::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  SurfacePaint surface{
      .color = surfaceColor(style, theme),
      .shadows = elevationShadows(style.elevation, style.shadowColor.value_or(theme.colorScheme.shadow)),
      .shape = style.shape,
      .clip = style.clip,
  };
  ComponentRef content = child;
  // A surface without a child gets no text style wrapper.
  if (content && style.inheritTextStyle) content = make<DefaultTextStyle>(contentTextStyle(style, theme), content);
  return make<MaterialShape>(std::move(surface), std::move(content));
}

}  // namespace ve
