// The home screen with the hints overlay open after a press of "Show hints", light and dark:
// the action itself outlined and labelled. Regenerate on purpose with scripts/update_goldens.sh
// (VE_UPDATE_GOLDENS=1) and look at them before committing.
#include <gtest/gtest.h>

#include <string>

#include "app/vorna_suite_remote_control/app_test_support.h"
#include "engine/material/tooltip.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"
#include "packages/vorna_ui/src/vorna_hints_view.h"

namespace vorna_app {
namespace hints_overlay_golden_test {

TEST(HintsOverlayGolden, TheHomeScreenLabelsShowHints) {
  for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
    const std::string name = std::string("hints_home_") + brightnessName(b) + ".png";
    SCOPED_TRACE(name);
    ve::ComponentTester t({1280, 720});
    pumpRemoteControlApp(t, b);
    t.tap(ve::find::byPredicate("Show hints", [](const ve::Element& e) {
      const auto* tooltip = dynamic_cast<const ve::Tooltip*>(&e.component());
      return tooltip && tooltip->message() == "Show hints";
    }));
    t.pumpAndSettle();
    EXPECT_EQ(t.findAll(ve::find::descendant(ve::find::byType<vorna_ui::detail::HintsView>(), ve::find::text("Show hints"))).size(), 1u);
    const ve::GoldenResult r = t.compareWithGolden(name, 2);
    EXPECT_TRUE(r.matches) << r.message;
  }
}

}  // namespace hints_overlay_golden_test
}  // namespace vorna_app
