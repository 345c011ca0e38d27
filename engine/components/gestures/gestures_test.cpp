// Gestures: the arena's outcomes through real detectors in a tree, and the arena's own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/gestures/gesture_arena.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"

namespace ve {
namespace gestures_test {

using namespace std::chrono_literals;

// An outer detector of 200 x 200 with an inner one of 50 x 50 at its centre.
struct Nested {
  // The callbacks append here in the order they run, so comparing the whole list also checks the
  // order.
  std::vector<std::string> log;
  // The outer box sits at the top left and the inner one is centred in it, so the inner box spans
  // (200 - 50) / 2 = 75 to 125 on both axes.
  ComponentRef tree(GestureCallbacks inner, GestureCallbacks outer) {
    // The sized box has no child that could be hit, so the detector must be opaque to take the
    // pointer over its whole area.
    auto innerBox = make<GestureDetector>(std::move(inner), make<SizedBox>(50.0, 50.0),
                                          GestureOptions{.behavior = HitTestBehavior::opaque}, Key::value(std::string("inner")));
    return make<Align>(Alignment::topLeft(),
                       make<GestureDetector>(std::move(outer), make<SizedBox>(200.0, 200.0, make<Center>(innerBox)),
                                             GestureOptions{.behavior = HitTestBehavior::opaque}, Key::value(std::string("outer"))));
  }
  std::function<void()> note(std::string what) {
    // The callback keeps a pointer to this object, which must therefore outlive the component
    // tree.
    return [this, what] { log.push_back(what); };
  }
};

// Runs one user action per row against the nested detectors and compares everything that was
// reported. Each row chooses which callbacks exist, and so which recognizers compete.
TEST(Gestures, ArenaOutcomes) {
  struct Case {
    const char* name;
    bool innerTap, innerLongPress, outerTap, outerVerticalDrag;
    // What the user does on the inner box.
    enum class Action { tap, longPress, dragDown, tapOuterOnly } action;
    // The complete log; an empty list means that no callback may run.
    std::vector<std::string> expected;
  };
  using A = Case::Action;
  // In the drag row, 60 pixels are well past the touch slop of 18, so the outer drag claims the
  // pointer and the inner tap stays silent. In the second row the inner detector has no callbacks
  // and hence no recognizers, which leaves the outer tap without a rival.
  const Case cases[] = {
      {"nested taps: the innermost wins", true, false, true, false, A::tap, {"inner tap"}},
      {"the outer tap alone where the inner has none", false, false, true, false, A::tap, {"outer tap"}},
      {"a drag beyond the slop beats a tap", true, false, false, true, A::dragDown, {"drag start", "drag end"}},
      {"a tap without movement beats a drag", true, false, false, true, A::tap, {"inner tap"}},
      {"a long press fires at its delay and beats the tap", true, true, false, false, A::longPress,
       {"long press"}},
      {"a quick tap beats a long press", true, true, false, false, A::tap, {"inner tap"}},
      {"moving too far ends a long press", false, true, false, false, A::dragDown, {}},
      {"a tap outside the inner box goes to the outer", true, false, true, false, A::tapOuterOnly, {"outer tap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the tester, so the log is destroyed after the tree whose callbacks write to
    // it.
    Nested n;
    GestureCallbacks inner, outer;
    if (c.innerTap) inner.onTap = n.note("inner tap");
    if (c.innerLongPress) inner.onLongPress = [&n](Offset) { n.log.push_back("long press"); };
    if (c.outerTap) outer.onTap = n.note("outer tap");
    // No update callback is set, so the moves between start and end leave no entry in the log.
    if (c.outerVerticalDrag) {
      outer.onVerticalDragStart = [&n](Offset) { n.log.push_back("drag start"); };
      outer.onVerticalDragEnd = [&n](double) { n.log.push_back("drag end"); };
    }
    ComponentTester t;
    t.pumpComponent(n.tree(inner, outer));
    switch (c.action) {
      case A::tap: t.tap(find::byKey(Key::value(std::string("inner")))); break;
      // 600 ms outlasts the default long press delay of 500 ms.
      case A::longPress: t.longPress(find::byKey(Key::value(std::string("inner"))), 600ms); break;
      case A::dragDown: t.drag(find::byKey(Key::value(std::string("inner"))), {0, 60}); break;
      // The pointer events are made by hand because the centre of the outer box, (100, 100), is
      // covered by the inner one.
      case A::tapOuterOnly: {
        PointerEvent e;
        e.kind = PointerDeviceKind::touch;
        e.pointerId = 3;
        e.position = {10, 10};  // inside the outer box, outside the inner one
        e.phase = PointerPhase::down;
        t.sendPointer(e);
        // The same pointer id and position are kept, so the up event reaches the same routes and
        // counts as no movement.
        e.phase = PointerPhase::up;
        t.sendPointer(e);
        t.pump();
        break;
      }
    }
    EXPECT_EQ(n.log, c.expected);
  }
}

TEST(Gestures, LongPressFiresAtItsDelayNotBefore) {
  Nested n;
  GestureCallbacks inner;
  inner.onLongPress = [&n](Offset) { n.log.push_back("long press"); };
  ComponentTester t;
  // The outer detector gets no callbacks, so the long press has no rival. Winning the arena early
  // must still not make it fire before its delay.
  t.pumpComponent(n.tree(inner, {}));
  PointerEvent e;
  e.kind = PointerDeviceKind::touch;
  e.pointerId = 1;
  e.position = t.globalRect(find::byKey(Key::value(std::string("inner")))).center();
  e.phase = PointerPhase::down;
  t.sendPointer(e);
  t.pump(499ms);
  EXPECT_TRUE(n.log.empty());
  // 499 + 1 reaches the default delay of 500 ms exactly.
  t.pump(1ms);
  EXPECT_EQ(n.log, std::vector<std::string>{"long press"});
  e.phase = PointerPhase::up;
  t.sendPointer(e);
  t.pump();
}

// Makes the same drag with a touch and with a mouse, where the detector's device set holds touch
// and pen. For the mouse, addPointer() returns before the recognizer joins the arena.
TEST(Gestures, DragDevicesDecideWhoMayDrag) {
  for (PointerDeviceKind kind : {PointerDeviceKind::touch, PointerDeviceKind::mouse}) {
    Nested n;
    GestureCallbacks outer;
    outer.onVerticalDragStart = [&n](Offset) { n.log.push_back("drag start"); };
    ComponentTester t;
    auto detector = make<GestureDetector>(
        outer, make<SizedBox>(200.0, 200.0),
        GestureOptions{.behavior = HitTestBehavior::opaque,
                       .dragDevices = std::set<PointerDeviceKind>{PointerDeviceKind::touch, PointerDeviceKind::pen}},
        Key::value(std::string("box")));
    t.pumpComponent(make<Align>(Alignment::topLeft(), detector));
    // 80 pixels exceed the slop of either kind (18 for touch, 1 for a mouse), so a missing start
    // can only come from the device set.
    t.drag(find::byKey(Key::value(std::string("box"))), {0, 80}, 4, kind);
    EXPECT_EQ(n.log.size(), kind == PointerDeviceKind::touch ? 1u : 0u);
  }
}

TEST(Gestures, DetectorTornDownMidGestureLeavesNothingBehind) {
  Nested n;
  GestureCallbacks inner;
  inner.onTap = n.note("inner tap");
  // With two recognizers in the arena, the contest is still undecided when the tree is replaced.
  inner.onLongPress = [&n](Offset) { n.log.push_back("long press"); };
  ComponentTester t;
  t.pumpComponent(n.tree(inner, {}));
  PointerEvent e;
  e.kind = PointerDeviceKind::touch;
  e.pointerId = 1;
  e.position = t.globalRect(find::byKey(Key::value(std::string("inner")))).center();
  e.phase = PointerPhase::down;
  t.sendPointer(e);
  // dispose() destroys the tap first, which leaves the long press as sole member and so makes it
  // win. That win must not report anything, and the long press is destroyed right after.
  t.pumpComponent(make<SizedBox>(10.0, 10.0));  // the detectors go while the finger is down
  // One second is well past the 500 ms delay.
  t.pump(1s);                                    // the long press timer must not fire
  e.phase = PointerPhase::up;
  t.sendPointer(e);
  t.pump();
  EXPECT_TRUE(n.log.empty());
  // Checks that the arena was erased and, below, that the recognizers' destructors removed their
  // routes.
  EXPECT_FALSE(t.binding().gestureArena().hasArena(1));
  EXPECT_FALSE(t.binding().pointerRouter().hasRoutes(1));
}

// The arena on its own: members that keep it open, and hold and release.
struct Member final : GestureArenaMember {
  std::string name;
  // Shared by the members of a test, so the order in which they are told shows up; not owned.
  std::vector<std::string>* log;
  Member(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void acceptGesture(int64_t) override { log->push_back(name + " won"); }
  void rejectGesture(int64_t) override { log->push_back(name + " lost"); }
};

// Drives the manager directly, with a different pointer id for each rule. The member a joins first
// throughout, so it is the one a sweep would choose.
TEST(GestureArena, DecidesByTheRules) {
  std::vector<std::string> log;
  Member a("a", &log), b("b", &log);
  GestureArenaManager arena;

  // An eager acceptance while the arena is open wins when it closes.
  arena.add(1, a);
  arena.add(1, b);
  // The arena is still open, so this claim is only remembered and nobody is told until close().
  arena.resolve(1, b, GestureDisposition::accepted);
  arena.close(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a lost", "b won"}));

  // A rejection leaves a sole member, who wins.
  log.clear();
  arena.add(2, a);
  arena.add(2, b);
  arena.close(2);
  // First a is told that it lost; then b is alone in a closed arena and wins within the same call.
  arena.resolve(2, a, GestureDisposition::rejected);
  EXPECT_EQ(log, (std::vector<std::string>{"a lost", "b won"}));

  // Held past the lift, the sweep waits for the release; then the first member wins.
  log.clear();
  arena.add(3, a);
  arena.add(3, b);
  arena.close(3);
  arena.hold(3);
  // The hold turns this sweep into a pending one, which release() then carries out.
  arena.sweep(3);
  EXPECT_TRUE(log.empty());
  arena.release(3);
  // The winner comes first in this log because sweep() tells it before the losers.
  EXPECT_EQ(log, (std::vector<std::string>{"a won", "b lost"}));
  EXPECT_FALSE(arena.hasArena(3));

  // A member that leaves (destroyed) is not told; the other wins.
  log.clear();
  arena.add(4, a);
  arena.add(4, b);
  arena.close(4);
  arena.leave(4, a);
  // There is no entry for a, since leave() removes a member without calling it.
  EXPECT_EQ(log, (std::vector<std::string>{"b won"}));
}

}  // namespace gestures_test
}  // namespace ve
