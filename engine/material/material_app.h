#pragma once
// The Material application shell: it picks the light or dark theme by the platform's
// brightness (switching with an animated blend), provides the locale and the components'
// words, and shows a navigator with the home page, wrapped by an optional builder (which sees
// the theme and can wrap every route, for example in adjusted media data).
//
// There is no debug banner. The title names the app in the platform's task switcher where the
// platform has one (the host names the window on the desktop platforms).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/core/stateless.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/scrolling/scroll_behavior.h"
#include "engine/material/material_localizations.h"
#include "engine/material/theme.h"

namespace ve {

enum class ThemeMode { system, light, dark };

struct MaterialAppSettings {
  ComponentRef home;
  std::string title;
  ThemeRef theme;      // light; the fallback theme when unset
  ThemeRef darkTheme;  // the light theme when unset
  ThemeMode themeMode = ThemeMode::system;
  Duration themeAnimationDuration = std::chrono::milliseconds(200);
  const Curve* themeAnimationCurve = &curves::linear();
  std::vector<Locale> supportedLocales{{"en", "US"}};
  std::vector<std::shared_ptr<NavigatorObserver>> navigatorObservers;
  // Wraps the navigator; given the context below the theme and the navigator.
  std::function<ComponentRef(BuildContext&, ComponentRef navigator)> builder;
  // Wraps the whole shell below the locale and theme.
  std::function<ComponentRef(ComponentRef shell)> wrapShell;
  // The scroll behaviour of every route; MaterialScrollBehavior when unset. A behaviour that
  // wrapShell provides lies nearer the routes and wins.
  std::shared_ptr<const ScrollBehavior> scrollBehavior = nullptr;
};

class MaterialApp : public StatelessComponent {
 public:
  explicit MaterialApp(MaterialAppSettings settings, Key key = {})
      : StatelessComponent(std::move(key)), settings(std::move(settings)) {}
  const MaterialAppSettings settings;

  // The theme for `brightness` under `mode`.
  static ThemeRef themeFor(const MaterialAppSettings& settings, Brightness platformBrightness);

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
