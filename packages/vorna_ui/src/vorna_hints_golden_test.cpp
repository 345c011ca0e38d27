// The hints overlay over a crowded screen, light and dark: dozens of icon buttons with tooltips,
// some under a dialog-like card, some off screen, some in offstage and transparent subtrees.
// Regenerate on purpose with scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look at them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/offstage.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/material/icon_button.h"
#include "engine/material/scaffold.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/vorna_app_bar.h"
#include "packages/vorna_ui/src/vorna_hints.h"
#include "packages/vorna_ui/src/vorna_hints_route.h"
#include "packages/vorna_ui/src/vorna_hints_test_screen.h"
#include "packages/vorna_ui/src/vorna_hints_view.h"

namespace vorna_ui {
namespace vorna_hints_golden_test {

// prefix followed by n; built step by step, as GCC's -O3 warns falsely about the concatenation
// of a literal and a temporary string.
std::string numbered(const char* prefix, size_t n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

const std::vector<std::string> kIcons = {"home", "search", "settings", "share", "delete", "refresh", "star", "info",
                                         "edit", "add", "remove", "close", "menu", "sort", "pause", "play_arrow"};

ve::ComponentRef button(int i, double x, double y) {
  const std::string icon = kIcons[size_t(i) % kIcons.size()];
  std::string label = icon;
  label[0] = char(label[0] - 'a' + 'A');
  for (char& c : label)
    if (c == '_') c = ' ';
  label += numbered(" ", static_cast<size_t>(i));
  return ve::Positioned::fromRect(ve::Rect::fromLTWH(x, y, 48, 48),
                                  ve::make<ve::IconButton>(icon, [] {}, ve::ButtonOptions{.tooltip = label}));
}

// 6 rows of 14 buttons 56 apart; a card over the lower right; two off the right edge; below
// the rows, four offstage and four under opacity 0.
ve::ComponentRef crowded() {
  std::vector<ve::ComponentRef> layers;
  int n = 0;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 14; ++col) layers.push_back(button(n++, 12 + col * 56.0, 24 + row * 80.0));
  layers.push_back(button(n++, 790, 300));  // all but 10 pixels off screen
  layers.push_back(button(n++, 900, 300));  // wholly off screen
  std::vector<ve::ComponentRef> offstage, transparent;
  for (int col = 0; col < 4; ++col) {
    offstage.push_back(button(100 + col, 12 + col * 56.0, 488));
    transparent.push_back(button(104 + col, 236 + col * 56.0, 488));
  }
  layers.push_back(ve::Positioned::fill(ve::make<ve::Offstage>(true, ve::make<ve::Stack>(offstage))));
  layers.push_back(ve::Positioned::fill(ve::make<ve::Opacity>(0.0, ve::make<ve::Stack>(transparent))));
  layers.push_back(ve::Positioned::fromRect(
      {460, 250, 780, 470},
      ve::make<ve::DecoratedBox>(ve::BoxDecoration{.color = ve::Color(0xFFF4EEF8),
                                                   .border = ve::BorderSide::none(),
                                                   .borderRadius = ve::BorderRadius::circular(24),
                                                   .shape = ve::BoxShape::rectangle,
                                                   .shadows = {ve::BoxShadow{ve::Color(0x55000000), {0, 4}, 16, 0}}},
                                 ve::make<ve::Center>(ve::make<ve::Text>("A dialog")))));
  return ve::make<ve::Scaffold>(ve::make<VornaAppBar>("Crowded screen"),
                                ve::make<ve::Stack>(std::move(layers), ve::Alignment::topLeft(), ve::StackFit::expand));
}

ve::Finder onOverlay(ve::Finder f) { return ve::find::descendant(ve::find::byType<detail::HintsView>(), std::move(f)); }

TEST(HintsOverlayGolden, ACrowdedScreenInLightAndDark) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    ve::ComponentTester t({800, 600});
    t.pumpComponent(testing::app(crowded(), dark));
    t.tap(ve::find::byPredicate("Show hints", [](const ve::Element& e) {
      const auto* tt = dynamic_cast<const ve::Tooltip*>(&e.component());
      return tt && tt->message() == VornaAppBar::kHintsLabel;
    }));
    t.pumpAndSettle();
    auto* route = dynamic_cast<detail::HintsRoute*>(t.navigator()->currentRoute());
    ASSERT_NE(route, nullptr);

    // The bar's own action, then the visible buttons in reading order; nothing hidden, covered
    // or off screen.
    std::vector<std::string> found;
    for (const Hint& h : *route->hints) found.push_back(h.message);
    EXPECT_EQ(found.front(), "Show hints");
    auto has = [&](int i) {
      for (const std::string& m : found)
        if (m.substr(m.rfind(' ') + 1) == std::to_string(i)) return true;
      return false;
    };
    EXPECT_TRUE(has(0));
    EXPECT_TRUE(has(13));
    EXPECT_TRUE(has(70));
    EXPECT_TRUE(has(84));   // 10 pixels on screen
    EXPECT_FALSE(has(85));  // off screen
    EXPECT_FALSE(has(51));  // under the card
    for (int i = 100; i < 108; ++i) EXPECT_FALSE(has(i)) << i;  // offstage and transparent
    for (size_t i = 1; i < found.size(); ++i) {
      const Hint& a = (*route->hints)[i - 1];
      const Hint& b = (*route->hints)[i];
      EXPECT_TRUE(a.centre().dy < b.centre().dy - 8 || (std::abs(a.centre().dy - b.centre().dy) <= 8 && a.centre().dx <= b.centre().dx))
          << a.message << " before " << b.message;
    }

    // Badges never overlap: every tap target on the overlay but the page itself.
    std::vector<ve::Rect> badges;
    for (ve::Element* e : t.findAll(onOverlay(ve::find::byType<ve::GestureDetector>()))) {
      const ve::Rect r = e->renderBox()->globalRect();
      if (r.width() < 800) badges.push_back(r);
    }
    EXPECT_GT(badges.size(), 10u);
    for (size_t i = 0; i < badges.size(); ++i)
      for (size_t j = i + 1; j < badges.size(); ++j) EXPECT_FALSE(badges[i].overlaps(badges[j])) << i << " " << j;

    const ve::GoldenResult r = t.compareWithGolden(dark ? "hints_crowded_dark.png" : "hints_crowded_light.png", 2);
    EXPECT_TRUE(r.matches) << r.message;
  }
}

}  // namespace vorna_hints_golden_test
}  // namespace vorna_ui
