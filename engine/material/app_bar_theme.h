#pragma once
// The top app bar's look. The system overlay style says what a mobile system's status bar
// should look like above the bar (see system_overlay_style.h).
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/icon_theme.h"
#include "engine/material/system_overlay_style.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct AppBarTheme {
  std::optional<Color> backgroundColor{};
  // Title and icons where their own styles give no colour.
  std::optional<Color> foregroundColor{};
  std::optional<double> elevation{};
  // While content scrolls beneath the bar.
  std::optional<double> scrolledUnderElevation{};
  std::optional<Color> shadowColor{};
  // Transparent: no tint at any elevation.
  std::optional<Color> surfaceTintColor{};
  std::optional<bool> centerTitle{};
  std::optional<double> toolbarHeight{};
  // On each side of the title.
  std::optional<double> titleSpacing{};
  std::optional<TextStyle> titleTextStyle{};
  std::optional<TextStyle> toolbarTextStyle{};
  // Leading icon.
  std::optional<IconThemeData> iconTheme{};
  std::optional<IconThemeData> actionsIconTheme{};
  std::optional<SystemOverlayStyle> systemOverlayStyle{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static AppBarTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  AppBarTheme withDefaults(const AppBarTheme& defaults) const;
  static AppBarTheme lerp(const AppBarTheme& a, const AppBarTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &AppBarTheme::backgroundColor, &AppBarTheme::foregroundColor, &AppBarTheme::elevation,
        &AppBarTheme::scrolledUnderElevation, &AppBarTheme::shadowColor,
        &AppBarTheme::surfaceTintColor, &AppBarTheme::centerTitle, &AppBarTheme::toolbarHeight,
        &AppBarTheme::titleSpacing, &AppBarTheme::titleTextStyle, &AppBarTheme::toolbarTextStyle,
        &AppBarTheme::iconTheme, &AppBarTheme::actionsIconTheme, &AppBarTheme::systemOverlayStyle};
  }
};

}  // namespace ve
