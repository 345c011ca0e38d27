#pragma once
// Scrollbars: whether thumb and track show while nothing scrolls, their size, colours by
// state and margins, and whether the thumb can be dragged and the track tapped.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/state_property.h"
#include "engine/material/text_theme.h"

namespace ve {

struct ScrollbarTheme {
  // Shown even when not scrolling.
  std::optional<bool> thumbVisibility{};
  std::optional<bool> trackVisibility{};
  std::optional<double> thickness{};
  // Of the thumb corners.
  std::optional<double> radius{};
  std::optional<StateProperty<Color>> thumbColor{};
  std::optional<StateProperty<Color>> trackColor{};
  std::optional<StateProperty<Color>> trackBorderColor{};
  std::optional<double> crossAxisMargin{};
  std::optional<double> mainAxisMargin{};
  std::optional<double> minThumbLength{};
  std::optional<bool> interactive{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static ScrollbarTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  ScrollbarTheme withDefaults(const ScrollbarTheme& defaults) const;
  static ScrollbarTheme lerp(const ScrollbarTheme& a, const ScrollbarTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &ScrollbarTheme::thumbVisibility, &ScrollbarTheme::trackVisibility,
        &ScrollbarTheme::thickness, &ScrollbarTheme::radius, &ScrollbarTheme::thumbColor,
        &ScrollbarTheme::trackColor, &ScrollbarTheme::trackBorderColor,
        &ScrollbarTheme::crossAxisMargin, &ScrollbarTheme::mainAxisMargin,
        &ScrollbarTheme::minThumbLength, &ScrollbarTheme::interactive};
  }
};

}  // namespace ve
