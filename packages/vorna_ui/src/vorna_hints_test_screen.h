#pragma once
// A test screen of tooltip-bearing boxes at given rectangles, on an app in the suite's theme,
// for the hints tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/observable_value.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/stack.h"
#include "engine/material/material_app.h"
#include "engine/material/tooltip.h"
#include "packages/vorna_ui/src/theme.h"
#include "packages/vorna_ui/src/vorna_hints.h"

namespace vorna_ui::testing {

inline const ve::Key kScreenKey = ve::Key::value(std::string("hints test screen"));

// A box carrying `message` at `rect`.
inline ve::ComponentRef tip(std::string message, ve::Rect rect, ve::Color color = ve::Color(0xFF3D6FA8)) {
  return ve::Positioned::fromRect(rect, ve::make<ve::Tooltip>(std::move(message), ve::make<ve::ColoredBox>(color)));
}
// An opaque box that takes hits, covering what lies below it.
inline ve::ComponentRef cover(ve::Rect rect) {
  return ve::Positioned::fromRect(rect, ve::make<ve::ColoredBox>(ve::Color(0xFF808080)));
}

inline ve::ComponentRef app(ve::ComponentRef home, bool dark = false) {
  ve::MaterialAppSettings s;
  s.theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
  s.darkTheme = std::make_shared<const ve::ThemeData>(AppTheme::dark());
  s.themeMode = dark ? ve::ThemeMode::dark : ve::ThemeMode::light;
  s.home = std::move(home);
  return ve::make<ve::MaterialApp>(std::move(s));
}

inline ve::ComponentRef screen(std::vector<ve::ComponentRef> layers, bool dark = false) {
  return app(ve::make<ve::Stack>(std::move(layers), ve::Alignment::topLeft(), ve::StackFit::expand, kScreenKey), dark);
}

}  // namespace vorna_ui::testing
