#pragma once
// What the app's screen tests share: the real root shown in the system's light or dark mode and
// settled, and the word each mode's golden files carry.
#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "engine/testing/component_tester.h"

namespace vorna_app {

inline const char* brightnessName(ve::Brightness brightness) {
  return brightness == ve::Brightness::light ? "light" : "dark";
}

inline void pumpRemoteControlApp(ve::ComponentTester& t, ve::Brightness brightness) {
  ve::ViewMetrics m = t.binding().metrics();
  m.platformBrightness = brightness;
  t.setMetrics(m);
  t.pumpComponent(ve::make<RemoteControlApp>());
  t.pumpAndSettle();
}

}  // namespace vorna_app
