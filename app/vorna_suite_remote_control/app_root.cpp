/*
 * Derives both themes from one seed colour in the constructor and hands the same two objects to
 * the Material shell on each build, so a rebuild makes new settings but no new theme.
 */
#include "app/vorna_suite_remote_control/app_root.h"

#include "app/vorna_suite_remote_control/first_frame.h"
#include "engine/material/material_app.h"

namespace vorna_app {

AppRoot::AppRoot()
    : lightTheme(std::make_shared<const ve::ThemeData>(ve::ThemeData::fromSeed(kSeedColor, ve::Brightness::light))),
      darkTheme(std::make_shared<const ve::ThemeData>(ve::ThemeData::fromSeed(kSeedColor, ve::Brightness::dark))) {}

ve::ComponentRef AppRoot::build(ve::BuildContext&) const {
  ve::MaterialAppSettings settings;
  settings.home = ve::make<FirstFrame>();
  settings.title = kAppTitle;
  settings.theme = lightTheme;
  settings.darkTheme = darkTheme;
  return ve::make<ve::MaterialApp>(std::move(settings));
}

}  // namespace vorna_app
