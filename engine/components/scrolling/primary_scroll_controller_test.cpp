// A primary scrollable without a controller of its own follows the inherited primary controller;
// any other keeps to its own (or none).
#include "engine/components/scrolling/primary_scroll_controller.h"

#include <gtest/gtest.h>

#include "engine/components/scrolling/single_child_scroll_view.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace primary_scroll_controller_test {

using namespace scroll_test;

// Each case gets a fresh inherited controller and tester, and whether the controller gained a
// client tells whether the scrollable attached to it.
TEST(PrimaryScrollController, APrimaryScrollableWithoutItsOwnControllerFollowsIt) {
  auto own = std::make_shared<ScrollController>();
  struct Case {
    const char* name;
    ComponentRef scrollable;
    bool follows;
  };
  // The two lists with their own controller differ only in the primary flag: being primary does
  // not replace a controller that was given.
  const Case cases[] = {
      {"a vertical list (primary by default)", rowsList(100), true},
      {"a list that is not primary", rowsList(100, {.primary = false}), false},
      {"a list with its own controller", rowsList(100, {.controller = own}), false},
      {"a list with its own controller, primary", rowsList(100, {.controller = own, .primary = true}), false},
      {"a horizontal list", rowsList(100, {.scrollDirection = Axis::horizontal}), false},
      {"a primary scroll view", make<SingleChildScrollView>(make<SizedBox>(std::nullopt, 2000.0), SingleChildScrollViewOptions{.primary = true}),
       true},
      {"a scroll view", make<SingleChildScrollView>(make<SizedBox>(std::nullopt, 2000.0)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting offset of 120 is not the usual zero, so a follower that ignored the
    // controller's initial offset would be noticed.
    auto inherited = std::make_shared<ScrollController>(120);
    ComponentTester t({400, 300});
    t.pumpComponent(make<PrimaryScrollController>(inherited, c.scrollable));
    EXPECT_EQ(inherited->hasClients(), c.follows);
    // The checks below read a position, which an inherited controller without clients does not
    // have.
    if (!c.follows) continue;
    EXPECT_EQ(inherited->offset(), 120) << "it starts where the controller says";
    inherited->jumpTo(300);
    t.pump();
    EXPECT_EQ(inherited->position().pixels(), 300);
  }
}

// All three trees are pumped into one tester, so the later ones test an update of the mounted list
// and not just a first mount.
TEST(PrimaryScrollController, ANewControllerTakesTheListOverAndANullOneStopsTheOneAbove) {
  auto first = std::make_shared<ScrollController>();
  auto second = std::make_shared<ScrollController>();
  ComponentTester t({400, 300});
  t.pumpComponent(make<PrimaryScrollController>(first, rowsList(100)));
  EXPECT_TRUE(first->hasClients());
  t.pumpComponent(make<PrimaryScrollController>(second, rowsList(100)));
  EXPECT_FALSE(first->hasClients());
  EXPECT_TRUE(second->hasClients());
  // The second controller is still in the tree, but the lookup stops at the inner component, whose
  // controller is null, so the list lets go of the second one.
  t.pumpComponent(make<PrimaryScrollController>(second, make<PrimaryScrollController>(nullptr, rowsList(100))));
  EXPECT_FALSE(second->hasClients());
}

}  // namespace primary_scroll_controller_test
}  // namespace ve
