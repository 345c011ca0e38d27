/*
 * Picks the app's theme and nests the shell around the navigator. From the outside in, the layers
 * are localizations, scroll behaviour, the optional wrapShell result, the animated theme, the
 * default text style, and the builder's content or the navigator itself.
 */
#include "engine/material/material_app.h"

#include "engine/components/basic/builder.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/stateless.h"
#include "engine/material/material_scroll_behavior.h"

namespace ve {

ThemeRef MaterialApp::themeFor(const MaterialAppSettings& s, Brightness platformBrightness) {
  // Built once and shared by later calls.
  static const ThemeRef fallback = std::make_shared<const ThemeData>(Theme::fallback());
  ThemeRef light = s.theme ? s.theme : fallback;
  // Without a dark theme the light one stands in, so dark mode then still looks light.
  ThemeRef dark = s.darkTheme ? s.darkTheme : light;
  switch (s.themeMode) {
    case ThemeMode::light: return light;
    case ThemeMode::dark: return dark;
    case ThemeMode::system: return platformBrightness == Brightness::dark ? dark : light;
  }
  return light;
}

ComponentRef MaterialApp::build(BuildContext& context) const {
  const MediaData& media = MediaScope::of(context);
  ThemeRef theme = themeFor(settings, media.platformBrightness);
  // Turning animations off on the platform makes theme changes immediate.
  Duration duration = media.disableAnimations ? Duration::zero() : settings.themeAnimationDuration;

  // The navigator's home route is made once, by the navigator, from the home page; it keeps
  // its place (and its routes) across rebuilds of the shell.
  ComponentRef navigator = Navigator::withHomePage(settings.home, settings.navigatorObservers);
  auto builder = settings.builder;
  // Runs below AnimatedTheme, so Theme::of(inner) finds the animated theme. The captures are
  // copies because the callback outlives this call.
  ComponentRef belowTheme = make<Builder>([builder, navigator](BuildContext& inner) -> ComponentRef {
    const ThemeData& t = Theme::of(inner);
    ComponentRef content = builder ? builder(inner, navigator) : navigator;
    return make<DefaultTextStyle>(t.textTheme.bodyMedium, content);
  });
  ComponentRef shell = make<AnimatedTheme>(theme, belowTheme, duration, *settings.themeAnimationCurve);
  if (settings.wrapShell) shell = settings.wrapShell(shell);
  // One static instance keeps the default behaviour's identity the same across rebuilds.
  static const auto materialBehavior = std::make_shared<const MaterialScrollBehavior>();
  shell = make<ScrollConfiguration>(settings.scrollBehavior ? settings.scrollBehavior : materialBehavior, shell);
  Locale locale = Localizations::resolve({{"en", "US"}}, settings.supportedLocales);
  return make<Localizations>(locale, MaterialLocalizations::enUS(), shell);
}

}  // namespace ve
