#pragma once
// List rows: padding, gaps and the styles of their title, subtitle and icons.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct ListTileTheme {
  std::optional<EdgeInsets> contentPadding{};
  std::optional<Color> tileColor{};
  std::optional<Color> selectedTileColor{};
  std::optional<Color> iconColor{};
  // Icons and text of a selected row.
  std::optional<Color> selectedColor{};
  std::optional<Color> textColor{};
  std::optional<TextStyle> titleTextStyle{};
  std::optional<TextStyle> subtitleTextStyle{};
  std::optional<TextStyle> leadingAndTrailingTextStyle{};
  // Between leading and title.
  std::optional<double> horizontalTitleGap{};
  std::optional<double> minVerticalPadding{};
  std::optional<double> minLeadingWidth{};
  std::optional<bool> dense{};
  std::optional<OutlinedShape> shape{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static ListTileTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  ListTileTheme withDefaults(const ListTileTheme& defaults) const;
  static ListTileTheme lerp(const ListTileTheme& a, const ListTileTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &ListTileTheme::contentPadding, &ListTileTheme::tileColor,
        &ListTileTheme::selectedTileColor, &ListTileTheme::iconColor, &ListTileTheme::selectedColor,
        &ListTileTheme::textColor, &ListTileTheme::titleTextStyle,
        &ListTileTheme::subtitleTextStyle, &ListTileTheme::leadingAndTrailingTextStyle,
        &ListTileTheme::horizontalTitleGap, &ListTileTheme::minVerticalPadding,
        &ListTileTheme::minLeadingWidth, &ListTileTheme::dense, &ListTileTheme::shape};
  }
};

}  // namespace ve
