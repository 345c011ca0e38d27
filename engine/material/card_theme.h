#pragma once
// Cards: the raised container of a group of content (the elevated card by default).
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"

namespace ve {

struct CardTheme {
  std::optional<Color> color{};
  std::optional<double> elevation{};
  std::optional<Color> shadowColor{};
  std::optional<Color> surfaceTintColor{};
  std::optional<OutlinedShape> shape{};
  // Around the card.
  std::optional<EdgeInsets> margin{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static CardTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  CardTheme withDefaults(const CardTheme& defaults) const;
  static CardTheme lerp(const CardTheme& a, const CardTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &CardTheme::color, &CardTheme::elevation, &CardTheme::shadowColor,
        &CardTheme::surfaceTintColor, &CardTheme::shape, &CardTheme::margin};
  }
};

}  // namespace ve
