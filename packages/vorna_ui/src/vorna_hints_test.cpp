/*
 * Mounts small trees of tooltip-bearing boxes in a tester and compares the hints found there with
 * hand-worked lists. The discovery tests share one path: pump a tree, hand VornaHints::find an
 * element inside it, then check messages, rectangles or counts. Together they pin the filters a
 * tooltip must pass: text left after trimming, enough visible area, no near duplicate, no hidden
 * ancestor, and enough probe points in front. The reading-order tests skip the tree and sort
 * hand-made hints. Cases that loop build a fresh tester for each round, so no layout carries over.
 */
#include "packages/vorna_ui/src/vorna_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/ignore_pointer.h"
#include "engine/components/basic/offstage.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/navigation/page_route.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/vorna_hints_test_screen.h"

namespace vorna_ui {
namespace vorna_hints_test {

using testing::cover;
using testing::screen;
using testing::tip;

// A tree holding kScreenKey must be pumped first, because the element found is dereferenced at
// once. The search starts from that element, the Stack made by screen().
std::vector<Hint> findOn(ve::ComponentTester& t) { return VornaHints::find(*t.findOne(ve::find::byKey(testing::kScreenKey))); }

// Drops the rectangles but keeps the order, so one comparison checks both which hints came out and
// how they were sorted.
std::vector<std::string> messages(const std::vector<Hint>& hints) {
  std::vector<std::string> out;
  for (const Hint& h : hints) out.push_back(h.message);
  return out;
}

TEST(HintDiscovery, KeepsTrimmedMessagesAndSkipsEmptyOnes) {
  ve::ComponentTester t({400, 300});
  // White space is Unicode's: no-break and ideographic spaces count, not only ASCII's.
  t.pumpComponent(screen({tip("  Pause \n", {10, 10, 50, 50}), tip(" \t ", {100, 10, 140, 50}), tip("", {200, 10, 240, 50}),
                          tip("\u00A0", {10, 100, 50, 140}), tip("\u3000\u3000", {100, 100, 140, 140}),
                          tip("\u00A0Resume\u3000", {200, 100, 240, 140})}));
  const std::vector<Hint> hints = findOn(t);
  // ASSERT rather than EXPECT: a wrong count ends the test here, before the lines below index past
  // the end of the vector.
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0].message, "Pause");
  EXPECT_EQ(hints[0].rect, ve::Rect(10, 10, 50, 50));
  EXPECT_EQ(hints[1].message, "Resume");
}

TEST(HintDiscovery, AScreenWithoutTooltipsHasNoHints) {
  ve::ComponentTester t({400, 300});
  t.pumpComponent(screen({cover({0, 0, 100, 100})}));
  EXPECT_TRUE(findOn(t).empty());
}

// A control hanging over the right edge keeps only its visible part, which must be 2 wide.
TEST(HintDiscovery, ClipsToTheViewAndNeedsTwoByTwo) {
  struct Case {
    double visible;
    bool found;
  };
  // The box is 40 wide and starts `visible` before the right edge at 400. With 1.9 it spans 398.1
  // to 438.1 and keeps 1.9 after clipping, just too little; with 2.0 it keeps 398 to 400, so the
  // limit itself passes.
  for (Case c : {Case{1.9, false}, Case{2.0, true}, Case{30, true}}) {
    SCOPED_TRACE(c.visible);
    ve::ComponentTester t({400, 300});
    t.pumpComponent(screen({tip("Edge", {400 - c.visible, 100, 440 - c.visible, 140})}));
    const std::vector<Hint> hints = findOn(t);
    ASSERT_EQ(hints.size(), c.found ? 1u : 0u);
    if (c.found) {
      EXPECT_EQ(hints[0].rect, ve::Rect(400 - c.visible, 100, 400, 140));
    }
  }
}

TEST(HintDiscovery, DropsTheSameMessageLessThanFourApart) {
  struct Case {
    std::string second;
    double dx;
    size_t count;
  };
  // At 3.9 the inner box starts at 103.9 and counts as the same hint; at exactly 4.0 both stay, so
  // the limit is exclusive. The "Stop" case sits on the very same spot and is kept, which shows
  // that position alone doesn't make a duplicate.
  for (const Case& c : {Case{"Play", 3.9, 1}, Case{"Play", 4.0, 2}, Case{"Stop", 0, 2}}) {
    SCOPED_TRACE(c.second + " " + std::to_string(c.dx));
    ve::ComponentTester t({400, 300});
    // The second lies inside the first, so neither covers the other; the first met in the
    // walk (the outer one, at x 100) wins.
    t.pumpComponent(screen({ve::Positioned::fromRect(
        {100, 100, 140, 140},
        ve::make<ve::Tooltip>("Play", ve::make<ve::Stack>(std::vector<ve::ComponentRef>{
                                          ve::make<ve::ColoredBox>(ve::Color(0xFF000000)),
                                          tip(c.second, {c.dx, 0, 40 + c.dx, 40}),
                                      }, ve::Alignment::topLeft(), ve::StackFit::expand)))}));
    const std::vector<Hint> hints = findOn(t);
    ASSERT_EQ(hints.size(), c.count);
    EXPECT_EQ(hints[0].rect.left, 100);
  }
}

TEST(HintDiscovery, HiddenSubtreesGiveNoHints) {
  // Shared by the animated case in the table and the fade pumped after the loop. It has to stay at
  // 0 until the loop is done, or the animated case would be visible.
  auto anim = std::make_shared<ve::ObservableValue<double>>(0.0);
  struct Case {
    std::string name;
    ve::ComponentRef wrapped;
    bool found;
  };
  // tip() returns a Positioned, so each wrapped subtree brings its own Stack to place it in. Every
  // call makes new components, so no two cases share one.
  auto control = [] { return ve::make<ve::Stack>(std::vector<ve::ComponentRef>{tip("Inside", {100, 100, 140, 140})}); };
  const std::vector<Case> cases = {
      {"offstage", ve::make<ve::Offstage>(true, control()), false},
      {"onstage", ve::make<ve::Offstage>(false, control()), true},
      {"opacity 0", ve::make<ve::Opacity>(0.0, control()), false},
      {"opacity 0.01", ve::make<ve::Opacity>(0.01, control()), true},
      {"animated opacity at 0", ve::make<ve::FadeTransition>(anim, control()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ve::ComponentTester t({400, 300});
    t.pumpComponent(screen({ve::Positioned::fill(c.wrapped)}));
    EXPECT_EQ(findOn(t).size(), c.found ? 1u : 0u);
  }
  // The same fade a moment later, no longer at 0.
  ve::ComponentTester t({400, 300});
  t.pumpComponent(screen({ve::Positioned::fill(ve::make<ve::FadeTransition>(anim, control()))}));
  anim->set(0.5);
  // The frame lets the new opacity reach the tree before the search looks at it.
  t.pump();
  EXPECT_EQ(findOn(t).size(), 1u);
}

// The control spans 100..160 both ways; its probe points lie at 110, 130 and 150.
TEST(HintDiscovery, NeedsToBeFrontMostAtSixOfNinePoints) {
  struct Case {
    std::string name;
    std::vector<ve::Rect> covers;
    bool found;
  };
  // A cover 100..115 high hides the three probes at y 110 and leaves six, just enough. Adding
  // 100..115 by 115..135 hides the probe at 110, 130 as well and leaves five. In the fourth case
  // only 150, 150 stays free. The last cover ends at x 105, short of the first probe column, so
  // area hidden between probes doesn't count.
  const std::vector<Case> cases = {
      {"uncovered", {}, true},
      {"top row covered (3)", {{100, 100, 160, 115}}, true},
      {"top row and one more (4)", {{100, 100, 160, 115}, {100, 115, 115, 135}}, false},
      {"all but one covered", {{100, 100, 160, 140}, {100, 140, 140, 160}}, false},
      {"covered beside the probes only", {{100, 100, 105, 160}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ve::ComponentRef> layers{tip("Target", {100, 100, 160, 160})};
    // Covers go in after the target, which puts them above it in the Stack.
    for (const ve::Rect& r : c.covers) layers.push_back(cover(r));
    ve::ComponentTester t({400, 300});
    t.pumpComponent(screen(std::move(layers)));
    EXPECT_EQ(findOn(t).size(), c.found ? 1u : 0u);
  }
}

// A tooltip whose own content takes no hits still counts where its parent takes them.
TEST(HintDiscovery, AnAncestorThatTakesTheHitCounts) {
  ve::ComponentTester t({400, 300});
  t.pumpComponent(screen({ve::Positioned::fromRect(
      {100, 100, 160, 160},
      ve::make<ve::ColoredBox>(ve::Color(0xFF000000),
                               ve::make<ve::Tooltip>("Parent takes it", ve::make<ve::IgnorePointer>(ve::make<ve::ColoredBox>(ve::Color(0xFFFFFFFF))))))}));
  EXPECT_EQ(messages(findOn(t)), std::vector<std::string>{"Parent takes it"});
}

TEST(HintDiscovery, NestedTooltipsAreFoundAndSortedByPosition) {
  ve::ComponentTester t({400, 300});
  t.pumpComponent(screen({ve::Positioned::fromRect(
      {100, 100, 300, 200},
      ve::make<ve::Tooltip>("Outer", ve::make<ve::Stack>(std::vector<ve::ComponentRef>{
                                         ve::make<ve::ColoredBox>(ve::Color(0xFF000000)),
                                         tip("Inner left", {0, 0, 60, 60}),
                                     }, ve::Alignment::topLeft(), ve::StackFit::expand)))}));
  // Both boxes have their top left corner at 100, 100, so comparing corners would tie and leave
  // the outer one first. Their centres differ: 130, 130 for the inner and 200, 150 for the outer.
  // That is 20 apart vertically, two rows, with the inner one higher.
  EXPECT_EQ(messages(findOn(t)), (std::vector<std::string>{"Inner left", "Outer"}));
}

TEST(HintDiscovery, SearchesOnlyTheRouteItWasAskedFrom) {
  ve::ComponentTester t({400, 300});
  t.pumpComponent(screen({tip("Below", {10, 10, 50, 50})}));
  ve::Key topKey = ve::Key::value(std::string("top page"));
  // The key is captured by value because the route keeps the builder beyond this statement. It
  // marks the new page's own Stack, which gives the search a starting point inside the upper
  // route.
  t.pushRoute(std::make_shared<ve::BuilderPageRoute>([topKey](ve::BuildContext&) {
    return ve::make<ve::Stack>(std::vector<ve::ComponentRef>{tip("Above", {200, 200, 240, 240})}, ve::Alignment::topLeft(),
                               ve::StackFit::expand, topKey);
  }));
  EXPECT_EQ(messages(VornaHints::find(*t.findOne(ve::find::byKey(topKey)))), std::vector<std::string>{"Above"});
}

// Fixes the size at 10 x 10, so the cases differ only in message and centre.
Hint at(std::string m, double cx, double cy) { return Hint{std::move(m), ve::Rect::fromCenter({cx, cy}, 10, 10)}; }

TEST(HintReadingOrder, RowsWithinEightThenLeftToRight) {
  struct Case {
    std::string name;
    std::vector<Hint> in;
    std::vector<std::string> out;
  };
  const std::vector<Case> cases = {
      {"8 apart is one row", {at("right", 100, 50), at("left", 10, 58)}, {"left", "right"}},
      {"8.01 apart is two rows", {at("right", 100, 50), at("left", 10, 58.01)}, {"right", "left"}},
      {"equal keeps discovery order", {at("a", 10, 10), at("b", 10, 10), at("c", 10, 14)}, {"a", "b", "c"}},
      // 0 and 5 pair up, 5 and 10 pair up, 0 and 10 do not: no total order, and no failure.
      {"non-transitive steps", {at("c", 0, 10), at("b", 50, 5), at("a", 100, 0)}, {"c", "b", "a"}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sorting works in place and the cases are const, hence the copy.
    std::vector<Hint> hints = c.in;
    VornaHints::sortInReadingOrder(hints);
    EXPECT_EQ(messages(hints), c.out);
  }
}

TEST(HintReadingOrder, CopesWithLongNonTransitiveLists) {
  std::vector<Hint> hints;
  // The y values are multiples of 5 from 0 to 55. Neighbouring values fall within 8 of each other
  // and the next but one, 10 apart, do not, so the list is full of chains in which pairwise
  // comparisons disagree. std::sort requires a consistent ordering and has undefined behaviour
  // without one. The check is on the count and pins no order.
  for (int i = 0; i < 200; ++i) hints.push_back(at(std::to_string(i), (i * 37) % 400, (i * 5) % 60));
  VornaHints::sortInReadingOrder(hints);
  EXPECT_EQ(hints.size(), 200u);
}

}  // namespace vorna_hints_test
}  // namespace vorna_ui
