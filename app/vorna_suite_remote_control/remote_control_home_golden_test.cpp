// The home screen as the program shows it: light and dark, at pixel ratios 1 and 1.5, and in a
// window too narrow for the bar's one action, with its "More" menu open.
#include <gtest/gtest.h>

#include <string>

#include "app/vorna_suite_remote_control/app_test_support.h"
#include "engine/material/popup_menu_button.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"

namespace vorna_app {
namespace remote_control_home_golden_test {

TEST(HomeGolden, LightAndDarkAtPixelRatiosOneAndOneAndAHalf) {
  for (double ratio : {1.0, 1.5})
    for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
      const std::string name = std::string("home_") + brightnessName(b) +
                               (ratio == 1.0 ? "" : "@1.5x") + ".png";
      SCOPED_TRACE(name);
      ve::ComponentTester t({1280, 720}, ratio);
      pumpRemoteControlApp(t, b);
      const ve::GoldenResult r = t.compareWithGolden(name, 2);
      EXPECT_TRUE(r.matches) << r.message;
    }
}

TEST(HomeGolden, ANarrowWindowShowsOnlyMoreAndItsMenu) {
  ve::ComponentTester t({71, 400});
  pumpRemoteControlApp(t, ve::Brightness::light);
  ASSERT_EQ(t.findAll(ve::find::byType<ve::PopupMenuButton>()).size(), 1u);
  t.tap(ve::find::byType<ve::PopupMenuButton>(), ve::PointerDeviceKind::mouse);
  t.pumpAndSettle();
  const ve::GoldenResult r = t.compareWithGolden("home_narrow_more_menu.png", 2);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace remote_control_home_golden_test
}  // namespace vorna_app
