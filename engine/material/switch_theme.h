#pragma once
// Switches: thumb, track and outline colours by state, and the icon on the thumb (none by
// default; a theme can put a check mark on the selected thumb).
#include <optional>
#include <tuple>

#include "engine/base/color.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/state_property.h"
#include "engine/material/text_theme.h"
#include "engine/text/icon.h"

namespace ve {

// An icon drawn on a switch's thumb.
struct ThumbIcon {
  IconData icon;
  double size = 16.0;
  bool operator==(const ThumbIcon&) const = default;
};

struct SwitchTheme {
  std::optional<StateProperty<Color>> thumbColor{};
  std::optional<StateProperty<Color>> trackColor{};
  std::optional<StateProperty<Color>> trackOutlineColor{};
  std::optional<StateProperty<Color>> overlayColor{};
  std::optional<StateProperty<std::optional<ThumbIcon>>> thumbIcon{};
  std::optional<double> splashRadius{};

  // Every entry set, as Material 3 draws the component with this scheme and text theme.
  static SwitchTheme material3Defaults(const ColorScheme& s, const TextTheme& t);
  // This theme with every unset entry taken from `defaults`.
  SwitchTheme withDefaults(const SwitchTheme& defaults) const;
  static SwitchTheme lerp(const SwitchTheme& a, const SwitchTheme& b, double t);

  // Every entry, for withDefaults and lerp.
  static constexpr auto fields() {
    return std::tuple{
        &SwitchTheme::thumbColor, &SwitchTheme::trackColor, &SwitchTheme::trackOutlineColor,
        &SwitchTheme::overlayColor, &SwitchTheme::thumbIcon, &SwitchTheme::splashRadius};
  }
};

}  // namespace ve
