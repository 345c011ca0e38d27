#pragma once
// Dialogs: the surface, its shape and the title and content styles.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct DialogTheme {
  std::optional<Color> backgroundColor{};
  std::optional<double> elevation{};
  std::optional<Color> shadowColor{};
  std::optional<Color> surfaceTintColor{};
  std::optional<OutlinedShape> shape{};
  std::optional<TextStyle> titleTextStyle{};
  std::optional<TextStyle> contentTextStyle{};
  // Between the dialog and the window edges.
  std::optional<EdgeInsets> insetPadding{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static DialogTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  DialogTheme withDefaults(const DialogTheme& defaults) const;
  static DialogTheme lerp(const DialogTheme& a, const DialogTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &DialogTheme::backgroundColor, &DialogTheme::elevation, &DialogTheme::shadowColor,
        &DialogTheme::surfaceTintColor, &DialogTheme::shape, &DialogTheme::titleTextStyle,
        &DialogTheme::contentTextStyle, &DialogTheme::insetPadding};
  }
};

}  // namespace ve
