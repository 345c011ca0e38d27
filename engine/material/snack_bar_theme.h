#pragma once
// Snack bars: the short message at the bottom of the window, fixed to the edge or floating
// above it.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

enum class SnackBarBehavior { fixed, floating };

struct SnackBarTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> actionTextColor{};
  std::optional<TextStyle> contentTextStyle{};
  std::optional<double> elevation{};
  std::optional<OutlinedShape> shape{};
  std::optional<SnackBarBehavior> behavior{};
  // Around a floating bar.
  std::optional<EdgeInsets> insetPadding{};
  std::optional<Color> closeIconColor{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static SnackBarTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  SnackBarTheme withDefaults(const SnackBarTheme& defaults) const;
  static SnackBarTheme lerp(const SnackBarTheme& a, const SnackBarTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &SnackBarTheme::backgroundColor, &SnackBarTheme::actionTextColor,
        &SnackBarTheme::contentTextStyle, &SnackBarTheme::elevation, &SnackBarTheme::shape,
        &SnackBarTheme::behavior, &SnackBarTheme::insetPadding, &SnackBarTheme::closeIconColor};
  }
};

}  // namespace ve
