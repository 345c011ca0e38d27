#pragma once
// The program's root: the Material shell with the suite's light and dark themes from its seed
// colour, showing the first screen. The shell picks the theme by the system's light or dark
// setting and blends to the other one when the setting changes while the program runs.
#include "engine/components/core/stateless.h"
#include "engine/material/theme.h"

namespace vorna_app {

inline constexpr ve::Color kSeedColor{0xFF3D5AFE};

class AppRoot final : public ve::StatelessComponent {
 public:
  AppRoot();
  const ve::ThemeRef lightTheme;
  const ve::ThemeRef darkTheme;

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

}  // namespace vorna_app
