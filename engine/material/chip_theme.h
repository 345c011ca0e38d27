#pragma once
// Chips: the small outlined pills for filters, suggestions and actions.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct ChipTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> selectedColor{};
  std::optional<Color> disabledColor{};
  std::optional<BorderSide> side{};
  // Its side is drawn only when `side` gives none.
  std::optional<OutlinedShape> shape{};
  std::optional<TextStyle> labelStyle{};
  std::optional<EdgeInsets> padding{};
  std::optional<EdgeInsets> labelPadding{};
  std::optional<Color> iconColor{};
  std::optional<double> iconSize{};
  std::optional<double> elevation{};
  std::optional<Color> shadowColor{};
  std::optional<Color> surfaceTintColor{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static ChipTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  ChipTheme withDefaults(const ChipTheme& defaults) const;
  static ChipTheme lerp(const ChipTheme& a, const ChipTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &ChipTheme::backgroundColor, &ChipTheme::selectedColor, &ChipTheme::disabledColor,
        &ChipTheme::side, &ChipTheme::shape, &ChipTheme::labelStyle, &ChipTheme::padding,
        &ChipTheme::labelPadding, &ChipTheme::iconColor, &ChipTheme::iconSize,
        &ChipTheme::elevation, &ChipTheme::shadowColor, &ChipTheme::surfaceTintColor};
  }
};

}  // namespace ve
