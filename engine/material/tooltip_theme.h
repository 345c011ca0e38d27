#pragma once
// Tooltips: where the label goes relative to its control, how it looks, and how long it waits
// before showing and stays after.
#include <chrono>
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/graphics/canvas.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"
#include "engine/text/text_style.h"

namespace ve {

struct TooltipTheme {
  std::optional<EdgeInsets> padding{};
  // Kept free between the label and the window edges.
  std::optional<EdgeInsets> margin{};
  // From the control centre to the label.
  std::optional<double> verticalOffset{};
  std::optional<bool> preferBelow{};
  std::optional<Color> backgroundColor{};
  std::optional<OutlinedShape> shape{};
  // A transparent shadow casts none.
  std::optional<BoxShadow> shadow{};
  std::optional<TextStyle> textStyle{};
  std::optional<std::chrono::milliseconds> waitDuration{};
  std::optional<std::chrono::milliseconds> showDuration{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static TooltipTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  TooltipTheme withDefaults(const TooltipTheme& defaults) const;
  static TooltipTheme lerp(const TooltipTheme& a, const TooltipTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &TooltipTheme::padding, &TooltipTheme::margin, &TooltipTheme::verticalOffset,
        &TooltipTheme::preferBelow, &TooltipTheme::backgroundColor, &TooltipTheme::shape,
        &TooltipTheme::shadow, &TooltipTheme::textStyle, &TooltipTheme::waitDuration,
        &TooltipTheme::showDuration};
  }
};

}  // namespace ve
