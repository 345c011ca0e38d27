#pragma once
// A Material surface: a sheet of a colour at an elevation (shadows below it and, per
// elevation.h, the surface tint over its colour), in a shape whose border side it draws and to
// which it clips its content. Content inherits the surface's text style: by default the body
// medium style of the theme in the colour that reads on the surface (onSurface).
//
//   make<Material>(MaterialStyle{.elevation = 1, .shape = OutlinedShape::rounded(12)}, content)
//
// AnimatedMaterial (animated_material.h) moves between two looks over a duration.
#include <optional>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"
#include "engine/material/shape.h"
#include "engine/text/text_style.h"

namespace ve {

struct ThemeData;

struct MaterialStyle {
  // The scheme's surface when unset; transparent paints no fill.
  std::optional<Color> color = std::nullopt;
  double elevation = 0;
  // The scheme's shadow and surfaceTint when unset; a transparent tint leaves the colour as it is.
  std::optional<Color> shadowColor = std::nullopt;
  std::optional<Color> surfaceTintColor = std::nullopt;
  OutlinedShape shape = OutlinedShape::rectangle();
  bool clip = true;
  // Merged over the theme's bodyMedium in onSurface; null leaves the inherited style alone.
  std::optional<TextStyle> textStyle = std::nullopt;
  bool inheritTextStyle = true;
};

class Material : public StatelessComponent {
 public:
  Material(MaterialStyle style, ComponentRef child, Key key = {})
      : StatelessComponent(std::move(key)), style(std::move(style)), child(std::move(child)) {}
  const MaterialStyle style;
  const ComponentRef child;

  // The fill a surface of `style` shows under `theme`: its colour with the tint of its elevation.
  static Color surfaceColor(const MaterialStyle& style, const ThemeData& theme);
  // The text style its content inherits under `theme`.
  static TextStyle contentTextStyle(const MaterialStyle& style, const ThemeData& theme);

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
