// The home screen with the press-and-hold magnifier open over its explanation, light and dark:
// the upper lens cut off by the window's top, the lower one showing the text under the finger.
#include <gtest/gtest.h>

#include <string>

#include "app/vorna_suite_remote_control/app_test_support.h"
#include "engine/components/basic/raw_magnifier.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"

namespace vorna_app {
namespace remote_control_loupe_golden_test {

TEST(HomeLoupeGolden, LensesOpenOverTheHomeScreenInLightAndDark) {
  for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
    const std::string name = std::string("home_loupe_") + brightnessName(b) + ".png";
    SCOPED_TRACE(name);
    ve::ComponentTester t({1280, 720});
    pumpRemoteControlApp(t, b);
    ve::PointerEvent finger;
    finger.phase = ve::PointerPhase::down;
    finger.kind = ve::PointerDeviceKind::touch;
    finger.pointerId = 1;
    finger.position = {330, 165};  // on the card's explanation
    finger.buttons = ve::primaryButton;
    t.sendPointer(finger);
    t.pump(kHoldDelay);
    t.pumpAndSettle();
    ASSERT_EQ(t.findAll(ve::find::byType<ve::RawMagnifier>()).size(), 2u);
    const ve::GoldenResult r = t.compareWithGolden(name, 2);
    EXPECT_TRUE(r.matches) << r.message;
  }
}

}  // namespace remote_control_loupe_golden_test
}  // namespace vorna_app
