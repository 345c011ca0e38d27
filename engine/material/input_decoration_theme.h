#pragma once
// Text fields: fill, padding, outline and the label, hint, helper and error styles. The
// outline's side depends on the field's state (outlineSide); the Material 3 rule, first match
// wins: disabled onSurface at 12 %, width 1; error: error, width 2 when focused, else 1;
// focused: primary, width 2; hovered: onSurface, width 1; otherwise outline, width 1.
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

struct InputDecorationTheme {
  std::optional<bool> filled{};
  std::optional<Color> fillColor{};
  std::optional<EdgeInsets> contentPadding{};
  // The shape of the outline; its side comes from outlineSide.
  std::optional<OutlinedShape> border{};
  std::optional<StateProperty<BorderSide>> outlineSide{};
  std::optional<StateProperty<TextStyle>> labelStyle{};
  std::optional<StateProperty<TextStyle>> floatingLabelStyle{};
  std::optional<TextStyle> hintStyle{};
  std::optional<TextStyle> helperStyle{};
  std::optional<TextStyle> errorStyle{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static InputDecorationTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  InputDecorationTheme withDefaults(const InputDecorationTheme& defaults) const;
  static InputDecorationTheme lerp(const InputDecorationTheme& a, const InputDecorationTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &InputDecorationTheme::filled, &InputDecorationTheme::fillColor,
        &InputDecorationTheme::contentPadding, &InputDecorationTheme::border,
        &InputDecorationTheme::outlineSide, &InputDecorationTheme::labelStyle,
        &InputDecorationTheme::floatingLabelStyle, &InputDecorationTheme::hintStyle,
        &InputDecorationTheme::helperStyle, &InputDecorationTheme::errorStyle};
  }
};

}  // namespace ve
