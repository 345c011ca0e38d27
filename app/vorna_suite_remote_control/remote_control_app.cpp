/*
 * Fills in the Material shell's settings on each build from parts that live longer than a build:
 * the root's two themes, the shared scroll behaviour and the navigation history's instance. The
 * builder puts a media scope around the navigator, so routes read the adjusted media data instead
 * of the ambient one.
 */
#include "app/vorna_suite_remote_control/remote_control_app.h"

#include <chrono>

#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "engine/material/material_app.h"
#include "packages/vorna_ui/src/always_scrollbar.h"
#include "packages/vorna_ui/src/nav_buttons.h"
#include "packages/vorna_ui/src/theme.h"

namespace vorna_app {
namespace {

// One behaviour for the whole run, so that a rebuild of the root never looks like a new one.
const std::shared_ptr<const ve::ScrollBehavior>& appScrollBehavior() {
  static const std::shared_ptr<const ve::ScrollBehavior> behavior = std::make_shared<const vorna_ui::AppScrollBehavior>();
  return behavior;
}

}  // namespace

RemoteControlApp::RemoteControlApp()
    : lightTheme(std::make_shared<const ve::ThemeData>(vorna_ui::AppTheme::light())),
      darkTheme(std::make_shared<const ve::ThemeData>(vorna_ui::AppTheme::dark())) {}

ve::MediaData RemoteControlApp::routeMedia(ve::MediaData ambient) {
  // The data arrives by value, so the change touches a copy and the other fields pass through as
  // they were.
  ambient.alwaysUse24HourFormat = false;
  return ambient;
}

ve::ComponentRef RemoteControlApp::build(ve::BuildContext&) const {
  ve::MaterialAppSettings settings;
  settings.home = ve::make<RemoteControlHome>();
  settings.title = kAppTitle;
  settings.theme = lightTheme;
  settings.darkTheme = darkTheme;
  settings.themeMode = ve::ThemeMode::system;
  settings.themeAnimationDuration = std::chrono::milliseconds(200);
  settings.themeAnimationCurve = &ve::curves::linear();
  settings.supportedLocales = {{"en", "US"}};
  settings.navigatorObservers = {vorna_ui::NavHistory::instance()};
  settings.scrollBehavior = appScrollBehavior();
  settings.builder = [](ve::BuildContext& context, ve::ComponentRef navigator) -> ve::ComponentRef {
    // The ambient data is read when the builder runs and not captured in build, so each run starts
    // from the values current at that moment.
    return ve::make<ve::MediaScope>(routeMedia(ve::MediaScope::of(context)), std::move(navigator));
  };
  return ve::make<ve::MaterialApp>(std::move(settings));
}

}  // namespace vorna_app
