#pragma once
// Bottom sheets: the surface rising from the bottom edge and its drag handle.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/text_theme.h"

namespace ve {

struct BottomSheetTheme {
  std::optional<Color> backgroundColor{};
  std::optional<double> elevation{};
  std::optional<double> modalElevation{};
  std::optional<Color> shadowColor{};
  std::optional<Color> surfaceTintColor{};
  std::optional<OutlinedShape> shape{};
  std::optional<bool> showDragHandle{};
  std::optional<Color> dragHandleColor{};
  std::optional<Size> dragHandleSize{};
  std::optional<double> maxWidth{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static BottomSheetTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  BottomSheetTheme withDefaults(const BottomSheetTheme& defaults) const;
  static BottomSheetTheme lerp(const BottomSheetTheme& a, const BottomSheetTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &BottomSheetTheme::backgroundColor, &BottomSheetTheme::elevation,
        &BottomSheetTheme::modalElevation, &BottomSheetTheme::shadowColor,
        &BottomSheetTheme::surfaceTintColor, &BottomSheetTheme::shape,
        &BottomSheetTheme::showDragHandle, &BottomSheetTheme::dragHandleColor,
        &BottomSheetTheme::dragHandleSize, &BottomSheetTheme::maxWidth};
  }
};

}  // namespace ve
