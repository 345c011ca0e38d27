#pragma once
// The search bar: a raised pill with the query's text. Its size lies between minimumSize and
// maximumSize (an infinite maximum leaves that axis to the parent).
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/state_property.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct SearchBarTheme {
  std::optional<StateProperty<double>> elevation{};
  std::optional<StateProperty<Color>> backgroundColor{};
  std::optional<StateProperty<Color>> shadowColor{};
  std::optional<StateProperty<Color>> surfaceTintColor{};
  std::optional<StateProperty<Color>> overlayColor{};
  std::optional<StateProperty<BorderSide>> side{};
  // Its side is drawn only when `side` gives none.
  std::optional<StateProperty<OutlinedShape>> shape{};
  std::optional<StateProperty<EdgeInsets>> padding{};
  std::optional<StateProperty<TextStyle>> textStyle{};
  std::optional<StateProperty<TextStyle>> hintStyle{};
  std::optional<Size> minimumSize{};
  std::optional<Size> maximumSize{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static SearchBarTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  SearchBarTheme withDefaults(const SearchBarTheme& defaults) const;
  static SearchBarTheme lerp(const SearchBarTheme& a, const SearchBarTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &SearchBarTheme::elevation, &SearchBarTheme::backgroundColor, &SearchBarTheme::shadowColor,
        &SearchBarTheme::surfaceTintColor, &SearchBarTheme::overlayColor, &SearchBarTheme::side,
        &SearchBarTheme::shape, &SearchBarTheme::padding, &SearchBarTheme::textStyle,
        &SearchBarTheme::hintStyle, &SearchBarTheme::minimumSize, &SearchBarTheme::maximumSize};
  }
};

}  // namespace ve
