#pragma once
// How a button looks in each state: the one record behind filled, outlined, text, elevated
// and segmented buttons, which differ only in their Material 3 defaults
// (button_defaults.h). Unset entries take the defaults' values (withDefaults).
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/material/shape.h"
#include "engine/material/state_property.h"
#include "engine/text/text_style.h"

namespace ve {

struct ButtonStyle {
  std::optional<StateProperty<TextStyle>> textStyle{};
  std::optional<StateProperty<Color>> backgroundColor{};
  // The label's and icon's colour.
  std::optional<StateProperty<Color>> foregroundColor{};
  // The state layer over the background.
  std::optional<StateProperty<Color>> overlayColor{};
  std::optional<StateProperty<Color>> shadowColor{};
  std::optional<StateProperty<Color>> surfaceTintColor{};
  std::optional<StateProperty<double>> elevation{};
  std::optional<EdgeInsets> padding{};
  // An infinite minimum width makes the button fill the width it is given.
  std::optional<Size> minimumSize{};
  std::optional<Size> maximumSize{};
  std::optional<double> iconSize{};
  // Drawn inside the shape's outline; BorderSide::none() for none.
  std::optional<StateProperty<BorderSide>> side{};
  std::optional<OutlinedShape> shape{};

  ButtonStyle withDefaults(const ButtonStyle& defaults) const;
  static ButtonStyle lerp(const ButtonStyle& a, const ButtonStyle& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{&ButtonStyle::textStyle,       &ButtonStyle::backgroundColor,  &ButtonStyle::foregroundColor,
                      &ButtonStyle::overlayColor,    &ButtonStyle::shadowColor,      &ButtonStyle::surfaceTintColor,
                      &ButtonStyle::elevation,       &ButtonStyle::padding,          &ButtonStyle::minimumSize,
                      &ButtonStyle::maximumSize,     &ButtonStyle::iconSize,         &ButtonStyle::side,
                      &ButtonStyle::shape};
  }
};

}  // namespace ve
