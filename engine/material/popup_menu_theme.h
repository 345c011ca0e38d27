#pragma once
// Popup menus: the raised surface and its rows. Widths stay between minWidth and maxWidth.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct PopupMenuTheme {
  std::optional<Color> color{};
  std::optional<OutlinedShape> shape{};
  std::optional<double> elevation{};
  std::optional<Color> shadowColor{};
  std::optional<Color> surfaceTintColor{};
  std::optional<TextStyle> textStyle{};
  // Around the list of rows.
  std::optional<EdgeInsets> menuPadding{};
  // Inside each row.
  std::optional<EdgeInsets> itemPadding{};
  std::optional<double> minWidth{};
  std::optional<double> maxWidth{};
  std::optional<Color> iconColor{};
  std::optional<double> iconSize{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static PopupMenuTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  PopupMenuTheme withDefaults(const PopupMenuTheme& defaults) const;
  static PopupMenuTheme lerp(const PopupMenuTheme& a, const PopupMenuTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &PopupMenuTheme::color, &PopupMenuTheme::shape, &PopupMenuTheme::elevation,
        &PopupMenuTheme::shadowColor, &PopupMenuTheme::surfaceTintColor, &PopupMenuTheme::textStyle,
        &PopupMenuTheme::menuPadding, &PopupMenuTheme::itemPadding, &PopupMenuTheme::minWidth,
        &PopupMenuTheme::maxWidth, &PopupMenuTheme::iconColor, &PopupMenuTheme::iconSize};
  }
};

}  // namespace ve
