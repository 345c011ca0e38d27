// Hover regions: enter, hover and exit as the mouse moves and as content moves under a mouse
// that stands still, the cursor of the front-most region that asks for one, and regions that
// leave the tree while hovered.
#include "engine/components/hover/mouse_region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace mouse_region_test {

using Log = std::vector<std::string>;

// Builds a region that logs its three callbacks under its name, which is also its key. The
// callbacks hold a plain pointer to the log, so each test declares its Log before the tester,
// which makes the log outlive it.
ComponentRef region(const std::string& name, Log* log, MouseCursor cursor = MouseCursor::defer,
                    ComponentRef child = nullptr, bool opaque = true) {
  MouseRegionCallbacks callbacks{
      .onEnter = [log, name](const PointerEvent&) { log->push_back("enter " + name); },
      .onExit = [log, name](const PointerEvent&) { log->push_back("exit " + name); },
      .onHover = [log, name](const PointerEvent&) { log->push_back("hover " + name); },
  };
  return make<MouseRegion>(callbacks, cursor, child ? child : make<SizedBox>(std::nullopt, std::nullopt), opaque,
                           Key::value(name));
}

// Regions "a" and "b" at the given rectangles (an empty one leaves that region out).
ComponentRef scene(Log* log, Rect a, Rect b, MouseCursor ca = MouseCursor::defer, MouseCursor cb = MouseCursor::defer) {
  std::vector<ComponentRef> children;
  if (!a.isEmpty()) children.push_back(Positioned::fromRect(a, region("a", log, ca)));
  if (!b.isEmpty()) children.push_back(Positioned::fromRect(b, region("b", log, cb)));
  return make<Stack>(children);
}

// Empties the log as it returns it, so each expectation covers only what happened since the last
// take().
Log take(Log& log) { return std::exchange(log, {}); }

Finder regionNamed(const std::string& name) { return find::byKey(Key::value(name)); }

TEST(MouseRegion, EnterHoverAndExitAsTheMouseMoves) {
  Log log;
  ComponentTester t({400, 200});
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), Rect::fromLTWH(200, 0, 100, 100)));

  t.hoverAt({50, 50});
  // The event that brings the mouse in is also a hover, so both are logged, enter first.
  EXPECT_EQ(take(log), (Log{"enter a", "hover a"}));
  t.hoverAt({60, 50});
  EXPECT_EQ(take(log), (Log{"hover a"}));
  t.hoverAt({250, 50});
  // The region left hears of it before the new one is entered.
  EXPECT_EQ(take(log), (Log{"exit a", "enter b", "hover b"}));
  // Below both boxes, which end at y = 100, so nothing is entered.
  t.hoverAt({150, 150});
  EXPECT_EQ(take(log), (Log{"exit b"}));
  t.hoverAt({250, 50});
  t.hoverAway();
  // Covers two steps: coming back over b, and the mouse leaving the view, which exits b with no
  // other region to enter.
  EXPECT_EQ(take(log), (Log{"enter b", "hover b", "exit b"}));

  // A touch does not hover.
  t.tap(regionNamed("a"), PointerDeviceKind::touch);
  EXPECT_TRUE(log.empty());
  // A mouse pressed and dragged across still enters and leaves where it goes.
  t.drag(regionNamed("a"), {200, 0}, 2, PointerDeviceKind::mouse);
  // The drag goes 200 to the right, from a into b. No hover entries are expected while the button
  // is down. Entering a is new, since hoverAway() had ended the earlier hover.
  EXPECT_EQ(take(log), (Log{"enter a", "exit a", "enter b"}));
}

TEST(MouseRegion, ContentMovingUnderAStillMouseEntersAndExits) {
  Log log;
  ComponentTester t({400, 200});
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), Rect::fromLTWH(200, 0, 100, 100)));
  t.hoverAt({50, 50});
  // Discards the entries of the first entry into a, which are not under test here.
  take(log);

  // The layout changes; the mouse does not move.
  t.pumpComponent(scene(&log, Rect::fromLTWH(300, 0, 100, 100), Rect::fromLTWH(0, 0, 100, 100)));
  // The boxes changed places under the point {50, 50}: a now starts at x = 300 and b covers 0 to
  // 100. No hover is logged, because the mouse sent no event of its own.
  EXPECT_EQ(take(log), (Log{"exit a", "enter b"}));
  // A frame in which nothing moved changes nothing.
  t.pumpComponent(scene(&log, Rect::fromLTWH(300, 0, 100, 100), Rect::fromLTWH(0, 0, 100, 100)));
  EXPECT_TRUE(log.empty());
}

TEST(MouseRegion, TheFrontMostRegionThatAsksDecidesTheCursor) {
  struct Case {
    const char* name;
    MouseCursor outer, inner, expected;
  };
  using C = MouseCursor;
  // Each row gives the cursor of the outer and inner region and the one expected over both.
  // `defer` passes the choice outwards, while `none` is a request like the others and wins over
  // the outer click.
  const Case cases[] = {
      {"inner asks", C::text, C::click, C::click},
      {"inner defers to outer", C::forbidden, C::defer, C::forbidden},
      {"nobody asks: the arrow", C::defer, C::defer, C::basic},
      {"inner hides the cursor", C::click, C::none, C::none},
  };
  for (const Case& c : cases) {
    Log log;
    ComponentTester t({200, 200});
    // The inner box spans 50 to 100 on both axes, so {75, 75} is over both regions and {10, 10}
    // over the outer one only.
    ComponentRef inner = make<Positioned>(StackPosition{50.0, 50.0, {}, {}, 50.0, 50.0}, region("inner", &log, c.inner));
    t.pumpComponent(region("outer", &log, c.outer, make<Stack>(std::vector<ComponentRef>{inner})));
    t.hoverAt({75, 75});
    EXPECT_EQ(t.mouseCursor(), c.expected) << c.name;
    // Enter runs from the outermost region inwards, hover from the innermost outwards.
    EXPECT_EQ(take(log), (Log{"enter outer", "enter inner", "hover inner", "hover outer"})) << c.name;
    // Off the inner region the outer one decides alone.
    t.hoverAt({10, 10});
    EXPECT_EQ(t.mouseCursor(), c.outer == C::defer ? C::basic : c.outer) << c.name;
    // The outer region stayed under the mouse throughout, so it is not entered a second time.
    EXPECT_EQ(take(log), (Log{"exit inner", "hover outer"})) << c.name;
  }
}

TEST(MouseRegion, OpaqueRegionsHideTheOnesBehindTranslucentOnesDoNot) {
  for (bool opaque : {true, false}) {
    Log log;
    ComponentTester t({200, 200});
    std::vector<ComponentRef> layers{
        Positioned::fill(region("below", &log, MouseCursor::text)),
        Positioned::fill(region("above", &log, MouseCursor::defer, nullptr, opaque)),
    };
    t.pumpComponent(make<Stack>(layers));
    t.hoverAt({20, 20});
    // The region above defers in both rounds. When opaque it keeps the one below from being
    // reached, which leaves the arrow; when translucent, the text cursor below shows through.
    EXPECT_EQ(t.mouseCursor(), opaque ? MouseCursor::basic : MouseCursor::text) << opaque;
    const Log expected = opaque ? Log{"enter above", "hover above"}
                                : Log{"enter below", "enter above", "hover above", "hover below"};
    EXPECT_EQ(log, expected) << opaque;
  }
}

TEST(MouseRegion, ACursorChangedByARebuildReachesTheView) {
  Log log;
  ComponentTester t({400, 200});
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), {}, MouseCursor::click));
  t.hoverAt({50, 50});
  EXPECT_EQ(t.mouseCursor(), MouseCursor::click);
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), {}, MouseCursor::forbidden));
  // The mouse has not moved since the first frame, so the new cursor must come from the rebuild
  // alone.
  EXPECT_EQ(t.mouseCursor(), MouseCursor::forbidden);
  // One enter and one hover for both frames: the rebuild does not count as leaving and entering
  // again.
  EXPECT_EQ(take(log), (Log{"enter a", "hover a"}));
}

TEST(MouseRegion, ARegionRemovedWhileHoveredIsDroppedWithoutExit) {
  Log log;
  ComponentTester t({400, 200});
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), Rect::fromLTWH(200, 0, 100, 100), MouseCursor::click));
  t.hoverAt({50, 50});
  EXPECT_EQ(t.mouseCursor(), MouseCursor::click);
  take(log);

  // The empty rectangle leaves a out, so no region remains at {50, 50} and the cursor falls back
  // to the arrow.
  t.pumpComponent(scene(&log, {}, Rect::fromLTWH(200, 0, 100, 100)));
  EXPECT_TRUE(log.empty()) << "its owner is being torn down: it is not called back";
  EXPECT_EQ(t.mouseCursor(), MouseCursor::basic);
  // A new region where the old one was is entered as new.
  t.pumpComponent(scene(&log, Rect::fromLTWH(0, 0, 100, 100), Rect::fromLTWH(200, 0, 100, 100)));
  // Entered without a hover, as the mouse still stands where it was.
  EXPECT_EQ(take(log), (Log{"enter a"}));
}

}  // namespace mouse_region_test
}  // namespace ve
