#pragma once
// Checkboxes: fill, check mark, outline and shape, by state.
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/shape.h"
#include "engine/material/state_property.h"
#include "engine/material/text_theme.h"

namespace ve {

struct CheckboxTheme {
  std::optional<StateProperty<Color>> fillColor{};
  std::optional<StateProperty<Color>> checkColor{};
  std::optional<StateProperty<BorderSide>> side{};
  std::optional<OutlinedShape> shape{};
  std::optional<StateProperty<Color>> overlayColor{};
  std::optional<double> splashRadius{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static CheckboxTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  CheckboxTheme withDefaults(const CheckboxTheme& defaults) const;
  static CheckboxTheme lerp(const CheckboxTheme& a, const CheckboxTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &CheckboxTheme::fillColor, &CheckboxTheme::checkColor, &CheckboxTheme::side,
        &CheckboxTheme::shape, &CheckboxTheme::overlayColor, &CheckboxTheme::splashRadius};
  }
};

}  // namespace ve
