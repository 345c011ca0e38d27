// A banner with its countdown over the home screen, light and dark, as a screen without hints
// shows it.
#include <gtest/gtest.h>

#include <string>

#include "app/vorna_suite_remote_control/app_test_support.h"
#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"
#include "packages/vorna_ui/src/notification_bar.h"

namespace vorna_app {
namespace notification_bar_golden_test {

using namespace std::chrono_literals;

TEST(NotificationBarGolden, ABannerOverTheHomeScreenLightAndDark) {
  for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
    const std::string name = std::string("notification_bar_") + brightnessName(b) + ".png";
    SCOPED_TRACE(name);
    ve::ComponentTester t({1280, 720});
    pumpRemoteControlApp(t, b);
    vorna_ui::NotificationBar::show(*t.findOne(ve::find::byType<RemoteControlHome>()), "No hints on this screen.");
    t.pump();
    t.pump(500ms);  // the countdown at 2s
    const ve::GoldenResult r = t.compareWithGolden(name, 2);
    EXPECT_TRUE(r.matches) << r.message;
  }
}

}  // namespace notification_bar_golden_test
}  // namespace vorna_app
