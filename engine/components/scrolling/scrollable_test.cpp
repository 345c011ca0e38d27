// The scrollable moves its position by drags (only of the device kinds allowed), flings, the
// wheel and the keys, clamps at both ends, and reports each step up the tree with its depth.
// Which scrollable the keys reach: scrollable_keyboard_test.cpp.
#include "engine/components/scrolling/scrollable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/testing/scroll_test_fixtures.h"
#include "engine/components/scrolling/single_child_scroll_view.h"

namespace ve {
namespace scrollable_test {

using namespace scroll_test;
using std::chrono::milliseconds;

// 100 rows of 50 in a 400 x 300 view: the range is 0 to 4700.
constexpr int kRows = 100;
// With 100 rows of 50 this comes to 5000 - 300 = 4700, the offset at which the last row meets the
// bottom edge.
constexpr double kMax = kRows * 50 - 300;

// Each case puts a list at `startAt`, drags once and compares the resting offset. What the finger
// spends on the slop is lost, so 100 pixels of touch travel scroll 100 - kTouchSlop. The clamped
// cases leave less room than the drag asks for: from kMax - 50, which is 4650, a 200 pixel drag
// has 50 to go and stops at 4700.
TEST(Scrollable, DragScrollsByTheDistanceLessTheSlopAndClampsAtTheEnds) {
  struct Case {
    const char* name;
    PointerDeviceKind kind;
    Offset by;
    double startAt;
    double expected;
    ListViewOptions options = {};
  };
  const Case cases[] = {
      {"touch up 100", PointerDeviceKind::touch, {0, -100}, 0, 100 - kTouchSlop},
      {"pen up 100 (a pen's slop is small)", PointerDeviceKind::pen, {0, -100}, 0, 100 - kPrecisePointerSlop},
      {"the mouse does not drag", PointerDeviceKind::mouse, {0, -100}, 0, 0},
      {"within the slop nothing moves", PointerDeviceKind::touch, {0, -15}, 0, 0},
      {"clamped at the start", PointerDeviceKind::touch, {0, 100}, 30, 0},
      {"clamped at the end", PointerDeviceKind::touch, {0, -200}, kMax - 50, kMax},
      {"movement across the axis does not count", PointerDeviceKind::touch, {-100, 0}, 0, 0},
      {"reversed: a finger moving down goes towards the end", PointerDeviceKind::touch, {0, 100}, 0, 100 - kTouchSlop,
       {.reverse = true}},
      {"horizontal: a finger moving left goes towards the end", PointerDeviceKind::touch, {-100, 0}, 0, 100 - kTouchSlop,
       {.scrollDirection = Axis::horizontal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tester for each case, so no offset or running motion carries over to the next.
    ComponentTester t({400, 300});
    t.pumpComponent(rowsList(kRows, c.options));
    auto position = t.scrollPositionOf(find::byType<ListView>());
    ASSERT_TRUE(position);
    position->jumpTo(c.startAt);
    t.pump();
    // The middle of the 400 x 300 view, so the press lands on the list whichever way it scrolls.
    dragAt(t, {200, 150}, c.by, c.kind);
    EXPECT_DOUBLE_EQ(position->pixels(), c.expected);
    // Checked without settling first: the drag must leave the position at rest, or the distance
    // above would be only a passing value.
    EXPECT_FALSE(position->isScrolling());
  }
}

// Measures a row on screen rather than the position, so it also fails when the offset changes but
// the viewport does not follow it.
TEST(Scrollable, DraggedContentFollowsOnScreen) {
  ComponentTester t({400, 300});
  t.pumpComponent(rowsList(kRows));
  const double before = t.globalRect(find::text("Row 5")).top;
  t.drag(find::byType<ListView>(), {0, -100});
  EXPECT_DOUBLE_EQ(t.globalRect(find::text("Row 5")).top, before - (100 - kTouchSlop));
}

TEST(Scrollable, FlingCarriesOnAndStopsWithinTheRange) {
  ComponentTester t({400, 300});
  t.pumpComponent(rowsList(kRows));
  auto position = t.scrollPositionOf(find::byType<ListView>());
  t.fling(find::byType<ListView>(), {0, -100}, 2000);
  EXPECT_TRUE(position->isScrolling());
  settle(t);
  // The finger travels 100 pixels, so an offset beyond 100 must come from the motion that follows
  // its release.
  EXPECT_GT(position->pixels(), 100);
  EXPECT_LE(position->pixels(), kMax);
  EXPECT_FALSE(position->isScrolling());

  // A fast fling back hits the start and stops there.
  t.fling(find::byType<ListView>(), {0, 100}, 8000);
  settle(t);
  EXPECT_EQ(position->pixels(), 0);
  EXPECT_FALSE(position->isScrolling());
}

// In the 300 high view a wheel delta counts pixel for pixel, an arrow moves 50 and a page moves
// 240, four fifths of the view, so page up from 1000 ends at 760. A step that would leave the
// range stops at its end: 4680 + 120 gives 4700.
TEST(Scrollable, WheelAndKeysScrollBySensibleSteps) {
  struct Case {
    const char* name;
    double startAt;
    // A case fills in either `wheel` or `key`; the empty one is skipped below.
    std::optional<Offset> wheel;
    std::optional<LogicalKey> key;
    double expected;
  };
  const Case cases[] = {
      {"a wheel notch down", 0, Offset(0, 120), {}, 120},
      {"a wheel notch up at the start", 0, Offset(0, -120), {}, 0},
      {"a wheel notch down near the end", kMax - 20, Offset(0, 120), {}, kMax},
      {"arrow down", 0, {}, LogicalKey::arrowDown, 50},
      {"arrow up", 100, {}, LogicalKey::arrowUp, 50},
      {"page down: most of the viewport", 0, {}, LogicalKey::pageDown, 240},
      {"page up", 1000, {}, LogicalKey::pageUp, 760},
      {"end", 0, {}, LogicalKey::end, kMax},
      {"home", 1000, {}, LogicalKey::home, 0},
      {"an arrow across the axis", 100, {}, LogicalKey::arrowLeft, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentTester t({400, 300});
    t.pumpComponent(rowsList(kRows));
    auto position = t.scrollPositionOf(find::byType<ListView>());
    position->jumpTo(c.startAt);
    t.pump();
    if (c.wheel) t.scrollWheel(find::byType<ListView>(), *c.wheel);
    // No focus is requested beforehand, so the list has to take the key while unfocused.
    if (c.key) t.sendKey(*c.key);
    // Lets a scroll that is spread over frames reach its end before the offset is compared.
    settle(t, 20);
    EXPECT_DOUBLE_EQ(position->pixels(), c.expected);
  }
}

TEST(Scrollable, TheWheelGoesToTheInnermostScrollableThatCanMove) {
  // An outer vertical scroll view holding an inner vertical list of 200 in its first 200 pixels.
  ComponentTester t({400, 300});
  // The inner range is 10 * 50 - 200 = 300. The outer content is 1200 high in a view of 300, so
  // the outer view has room to take the wheel as well.
  t.pumpComponent(make<SingleChildScrollView>(make<Column>(std::vector<ComponentRef>{
      make<SizedBox>(std::nullopt, 200.0, rowsList(10, {.primary = false})),
      make<SizedBox>(std::nullopt, 1000.0),
  })));
  auto outer = t.scrollPositionOf(find::byType<SingleChildScrollView>());
  auto inner = t.scrollPositionOf(find::byType<ListView>());
  t.scrollWheel(find::byType<ListView>(), {0, 120});
  EXPECT_EQ(inner->pixels(), 120);
  EXPECT_EQ(outer->pixels(), 0);
  // The inner list is at its end (300): the wheel passes to the outer view.
  t.scrollWheel(find::byType<ListView>(), {0, 300});
  t.scrollWheel(find::byType<ListView>(), {0, 40});
  EXPECT_EQ(inner->pixels(), 300);
  // The wheel delta of 300 found the inner list at 120 with 180 left to go. It took those and the
  // other 120 were dropped, which is why the outer view is at 40 here and not at 160.
  EXPECT_EQ(outer->pixels(), 40);
}

TEST(Scrollable, NotificationsCarryTheirDepthSoAListenerCanKeepToItsOwn) {
  // Outer vertical view; inside it a horizontal list, with a listener between the two.
  struct Heard {
    int depth;
    std::optional<double> delta;
    double viewportExtent;
  };
  // Declared before the tester so that they outlive it: the listeners hold references to these
  // vectors.
  std::vector<Heard> outerHeard, innerHeard;
  std::vector<std::string> outerKinds;
  auto record = [](std::vector<Heard>& into) {
    return [&into](const ScrollUpdateNotification& n) {
      into.push_back({n.depth(), n.scrollDelta, n.viewportExtent()});
      // False lets the notification go on up; true would keep the inner list's updates from the
      // outer listener.
      return false;
    };
  };
  ComponentTester t({400, 300});
  t.pumpComponent(make<NotificationListener<ScrollUpdateNotification>>(
      record(outerHeard),
      make<NotificationListener<ScrollNotification>>(
          [&](const ScrollNotification& n) {
            // Updates from the horizontal list arrive here with depth 1 and are passed over, which
            // keeps `outerKinds` to the outer view's own.
            if (n.depth() != 0) return false;
            if (dynamic_cast<const ScrollStartNotification*>(&n)) outerKinds.push_back("start");
            if (dynamic_cast<const ScrollUpdateNotification*>(&n)) outerKinds.push_back("update");
            if (dynamic_cast<const ScrollEndNotification*>(&n)) outerKinds.push_back("end");
            return false;
          },
          make<SingleChildScrollView>(make<Column>(std::vector<ComponentRef>{
              make<SizedBox>(std::nullopt, 100.0,
                             make<NotificationListener<ScrollUpdateNotification>>(
                                 record(innerHeard), rowsList(20, {.scrollDirection = Axis::horizontal}))),
              make<SizedBox>(std::nullopt, 1000.0),
          })))));

  // The inner list fills the top 100 pixels, so y = 50 lands on it, and a sideways drag runs along
  // its axis.
  dragAt(t, {200, 50}, {-100, 0}, PointerDeviceKind::touch);
  // Asserted rather than expected, because front() on an empty vector is undefined.
  ASSERT_FALSE(innerHeard.empty());
  EXPECT_EQ(innerHeard.front().depth, 0);
  EXPECT_EQ(innerHeard.front().viewportExtent, 400);
  // Each update of the inner list must also reach the outer listener, with a higher depth: 0
  // between the two views, 1 once it has passed the outer one.
  ASSERT_EQ(outerHeard.size(), innerHeard.size());
  EXPECT_EQ(outerHeard.front().depth, 1);
  EXPECT_TRUE(outerKinds.empty()) << "the depth-0 listener hears only the outer view";

  // Drops the inner list's updates, so that front() belongs to the second drag, which starts below
  // that list at y = 200.
  outerHeard.clear();
  dragAt(t, {200, 200}, {0, -100}, PointerDeviceKind::touch);
  ASSERT_FALSE(outerHeard.empty());
  EXPECT_EQ(outerHeard.front().depth, 0);
  EXPECT_EQ(outerHeard.front().viewportExtent, 300);
  // The drag may be split over several updates, so their deltas are added up; together they must
  // make the whole distance scrolled.
  double sum = 0;
  for (const Heard& h : outerHeard) sum += h.delta.value_or(0);
  EXPECT_DOUBLE_EQ(sum, 100 - kTouchSlop);
  EXPECT_EQ(outerKinds.front(), "start");
  EXPECT_EQ(outerKinds.back(), "end");
}

// Takes the list away in the middle of a layout that has just scrolled it. The builder reads
// `remove` by reference, so setting the flag changes what the next layout builds.
TEST(Scrollable, ScrollingDuringALayoutThatRemovesTheListIsSafe) {
  auto controller = std::make_shared<ScrollController>();
  bool remove = false;
  ComponentTester t({400, 300});
  auto app = make<LayoutBuilder>([&](BuildContext&, const BoxConstraints&) -> ComponentRef {
    if (!remove) return rowsList(kRows, {.controller = controller});
    // While this layout runs, the list still exists: scroll it, then take it away.
    controller->jumpTo(500);
    for (const auto& p : controller->positions()) (void)p->animateTo(2000, milliseconds(300));
    return make<SizedBox>(10.0, 10.0);
  });
  t.pumpComponent(app);
  t.fling(find::byType<ListView>(), {0, -100}, 3000);  // a fling is running as well
  remove = true;
  // A second component around the same closure, which finds `remove` set when its layout runs.
  t.pumpComponent(make<LayoutBuilder>(app->builder));
  // Runs frames after the list is gone, to give any motion left over from it the chance to fail
  // here.
  settle(t, 30);
  EXPECT_TRUE(t.findAll(find::byType<ListView>()).empty());
  // The test still holds the controller, so this shows that the removed list's position was
  // detached from it.
  EXPECT_FALSE(controller->hasClients());
}

}  // namespace scrollable_test
}  // namespace ve
