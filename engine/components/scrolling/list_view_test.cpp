// A list builds only the rows it shows (and a small margin), wherever it is scrolled to, and a
// primary list can be pulled even when its rows fit.
#include "engine/components/scrolling/list_view.h"

#include <gtest/gtest.h>

#include "engine/components/scrolling/scroll_notification.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace list_view_test {

using namespace scroll_test;

TEST(ListView, BuildsOnlyTheRowsInViewOfTenThousand) {
  struct Case {
    const char* name;
    std::optional<double> itemExtent;
  };
  const Case cases[] = {{"rows measure themselves", std::nullopt}, {"a fixed item extent", 50.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int built = 0;
    auto controller = std::make_shared<ScrollController>();
    ComponentTester t({400, 300});
    t.pumpComponent(make<ListView>(
        10000,
        [&built](BuildContext&, int i) {
          ++built;
          return make<SizedBox>(std::nullopt, 50.0, make<Text>("Row " + std::to_string(i)));
        },
        ListViewOptions{.controller = controller, .itemExtent = c.itemExtent}));
    // Six rows fill the view; the margin of 250 on each side adds five (one more when cut).
    const size_t kAtMost = 5 + 6 + 5 + 1;
    EXPECT_LE(t.findAll(find::textContaining("Row ")).size(), kAtMost);
    EXPECT_LE(built, int(kAtMost));
    EXPECT_EQ(t.findAll(find::text("Row 0")).size(), 1u);

    controller->jumpTo(1e9);
    t.pump();
    EXPECT_EQ(controller->offset(), 10000 * 50 - 300);
    EXPECT_LE(t.findAll(find::textContaining("Row ")).size(), kAtMost);
    EXPECT_EQ(t.renderBoxOf(find::text("Row 9999"))->localToGlobal({0, 50}).dy, 300);

    controller->jumpTo(250 * 50);
    t.pump();
    EXPECT_EQ(t.renderBoxOf(find::text("Row 250"))->localToGlobal({0, 0}).dy, 0);
    EXPECT_LE(t.findAll(find::textContaining("Row ")).size(), kAtMost);
  }
}

TEST(ListView, APrimaryListCanBePulledEvenWhenItsRowsFit) {
  struct Case {
    const char* name;
    std::optional<bool> primary;
    bool pulled;
  };
  const Case cases[] = {{"primary by default", std::nullopt, true}, {"not primary", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double overscroll = 0;
    ComponentTester t({400, 300});
    t.pumpComponent(make<NotificationListener<OverscrollNotification>>(
        [&](const OverscrollNotification& n) {
          overscroll += n.overscroll;
          return false;
        },
        rowsList(2, {.primary = c.primary})));
    t.drag(find::byType<ListView>(), {0, 100});
    auto position = t.scrollPositionOf(find::byType<ListView>());
    EXPECT_EQ(position->pixels(), 0);
    if (c.pulled) {
      EXPECT_DOUBLE_EQ(overscroll, -(100 - kTouchSlop));
    } else {
      EXPECT_EQ(overscroll, 0);
    }
  }
}

}  // namespace list_view_test
}  // namespace ve
