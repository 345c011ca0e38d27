/*
 * Drives the hold loupe with scripted pointer events and checks when its two lenses open, where
 * they look and what closes them. Each scenario builds a fresh Fixture, sends events through it,
 * moves time on with wait() and reads the result back from the component tree through
 * lensFinger(). Scroll watchers and claimed pointers are registered through static functions of
 * VornaThumbLoupe rather than through a Fixture, so the tests that use them undo their
 * registration before they end.
 */
#include "packages/vorna_ui/src/vorna_thumb_loupe.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/raw_magnifier.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/notification.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/testing/component_tester.h"

namespace vorna_ui {
namespace vorna_thumb_loupe_test {

using namespace std::chrono_literals;
using ve::Offset;
using ve::PointerDeviceKind;
using ve::PointerPhase;

// A long list of rows that count their taps, inside one hold loupe, and a listener above the
// loupe that counts the scroll updates that get past it.
struct Fixture {
  // The callbacks copy the shared pointers to the counters, by way of locals, instead of capturing
  // the Fixture, so a callback held by the component tree keeps its counter alive by itself.
  explicit Fixture(double ratio = 1.0) : tester({1280, 720}, ratio) {
    auto taps = this->taps;
    ve::ComponentRef list = ve::make<ve::ListView>(
        200,
        [taps](ve::BuildContext&, int i) -> ve::ComponentRef {
          ve::GestureCallbacks callbacks;
          callbacks.onTap = [taps] { ++*taps; };
          return ve::make<ve::GestureDetector>(callbacks,
                                               ve::make<ve::ColoredBox>(ve::Color(i % 2 ? 0xffe0e8f0 : 0xfff0e8e0)));
        },
        rows());
    auto passed = this->scrollsPassed;
    tester.pumpComponent(ve::make<ve::NotificationListener<ve::ScrollUpdateNotification>>(
        [passed](const ve::ScrollUpdateNotification&) {
          ++*passed;
          return false;
        },
        ve::make<VornaHoldLoupe>(list, 500ms)));
  }

  static ve::ListViewOptions rows() {
    ve::ListViewOptions options;
    // 200 rows of 40 make a list 8000 high, so in a window 720 high a jump to 2000 leaves room to
    // scroll both ways.
    options.itemExtent = 40.0;
    return options;
  }

  // Sends one event and draws the frame it causes.
  void send(PointerPhase phase, Offset at, int64_t id = 1, PointerDeviceKind kind = PointerDeviceKind::touch) {
    ve::PointerEvent e;
    e.phase = phase;
    e.kind = kind;
    // A mouse event goes out as pointer 0 whatever id the caller passed, so it can't be mistaken
    // for one of the numbered fingers.
    e.pointerId = kind == PointerDeviceKind::mouse ? 0 : id;
    e.position = at;
    e.buttons = phase == PointerPhase::up || phase == PointerPhase::cancel ? 0 : ve::primaryButton;
    tester.sendPointer(e);
    tester.pump();
  }
  void wait(ve::Duration d) { tester.pump(d); }

  // Where the open lenses look: their shared centre line and the finger between them.
  std::optional<Offset> lensFinger() const {
    auto lenses = tester.findAll(ve::find::byType<ve::RawMagnifier>());
    if (lenses.empty()) return std::nullopt;
    EXPECT_EQ(lenses.size(), 2u);
    // Matches the element by its address, because a search by type would find both lenses.
    const ve::RenderBox* upper =
        tester.renderBoxOf(ve::find::byPredicate("upper lens", [e = lenses[0]](const ve::Element& x) { return &x == e; }));
    const Offset topLeft = upper->localToGlobal({});
    return Offset(topLeft.dx + 115, topLeft.dy + 300);
  }
  bool open() const { return lensFinger().has_value(); }
  void scrollBy(double d) {
    // Moves the scroll position directly, without a pointer event, so the list can scroll while
    // the tracked finger stays still.
    auto p = tester.scrollPositionOf(ve::find::byType<ve::ListView>());
    p->jumpTo(p->pixels() + d);
    tester.pump();
  }

  std::shared_ptr<int> taps = std::make_shared<int>(0);
  std::shared_ptr<int> scrollsPassed = std::make_shared<int>(0);
  ve::ComponentTester tester;
};

// The two touch cases sit on either side of the 500 ms delay given to the loupe: 499 ms must not
// be enough. Mouse and pen are held ten times as long, so it is their kind and not the time that
// keeps the lens shut.
TEST(VornaHoldLoupe, OnlyATouchHeldForTheWholeDelayOpensTheLensAtTheFinger) {
  struct Case {
    const char* name;
    PointerDeviceKind kind;
    ve::Duration held;
    bool opens;
  };
  const Case cases[] = {
      {"touch, 500 ms", PointerDeviceKind::touch, 500ms, true},
      {"touch, 499 ms", PointerDeviceKind::touch, 499ms, false},
      {"mouse, 5 s", PointerDeviceKind::mouse, 5000ms, false},
      {"pen, 5 s", PointerDeviceKind::pen, 5000ms, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.send(PointerPhase::down, {300, 350}, 1, c.kind);
    f.wait(c.held);
    EXPECT_EQ(f.open(), c.opens);
    if (c.opens) {
      EXPECT_EQ(f.lensFinger(), Offset(300, 350));
    }
    f.send(PointerPhase::up, {300, 350}, 1, c.kind);
    f.wait(2000ms);
    EXPECT_FALSE(f.open()) << "lifting closes it, and nothing opens later";
  }
}

TEST(VornaHoldLoupe, ALiftAt400MillisecondsStopsTheTimer) {
  Fixture f;
  f.send(PointerPhase::down, {300, 350});
  f.wait(400ms);
  f.send(PointerPhase::up, {300, 350});
  // Together with the 400 ms before the lift this reaches 500 ms after the touch, the moment the
  // hold would have completed. The longer wait after it catches a timer that fires late.
  f.wait(100ms);
  f.wait(5000ms);
  EXPECT_FALSE(f.open());
  // The next touch is tracked afresh.
  f.send(PointerPhase::down, {500, 350}, 2);
  f.wait(500ms);
  EXPECT_EQ(f.lensFinger(), Offset(500, 350));
}

// The limit of 18 applies to each move, not to the distance from where the finger came down. The
// diagonal (13, 13) is about 18.4 long and ends the hold, while ten moves of 10 add up to 100 and
// still open the lens, at the finger's latest position.
TEST(VornaHoldLoupe, AFingerMayCreepButNotJumpBeforeTheLensOpens) {
  struct Case {
    const char* name;
    std::vector<Offset> steps;  // moves, each relative to the one before, spread over the hold
    std::optional<Offset> lensAt;
  };
  const Case cases[] = {
      {"one move of 19", {{19, 0}}, std::nullopt},
      {"one move of exactly 18", {{18, 0}}, Offset(318, 350)},
      {"diagonal move just over 18", {{13, 13}}, std::nullopt},
      {"ten moves of 10", std::vector<Offset>(10, Offset(10, 0)), Offset(400, 350)},
      {"creeping, then one jump", {{10, 0}, {10, 0}, {0, 19}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Offset at{300, 350};
    f.send(PointerPhase::down, at);
    for (Offset step : c.steps) {
      f.wait(30ms);
      at = at + step;
      f.send(PointerPhase::move, at);
    }
    // The steps take at most 300 ms of the hold, so this wait carries every case past the 500 ms
    // mark, and a missing lens can only come from the moves.
    f.wait(500ms);
    EXPECT_EQ(f.lensFinger(), c.lensAt);
  }
}

TEST(VornaHoldLoupe, AnOpenLensFollowsTheFingerAnywhereAndClosesOnLiftOrCancel) {
  for (PointerPhase end : {PointerPhase::up, PointerPhase::cancel}) {
    SCOPED_TRACE(end == PointerPhase::up ? "lift" : "cancel");
    Fixture f;
    f.send(PointerPhase::down, {300, 350});
    f.wait(500ms);
    f.send(PointerPhase::move, {900, 500});
    EXPECT_EQ(f.lensFinger(), Offset(900, 500)) << "no distance limit while open";
    f.send(PointerPhase::move, {880, 480});
    EXPECT_EQ(f.lensFinger(), Offset(880, 480));
    // Both ways of ending a touch must close the lens in the very next frame; the wait after that
    // checks that it doesn't come back.
    f.send(end, {880, 480});
    EXPECT_FALSE(f.open());
    f.wait(1000ms);
    EXPECT_FALSE(f.open());
  }
}

TEST(VornaHoldLoupe, ACancelDuringTheHoldEndsIt) {
  Fixture f;
  f.send(PointerPhase::down, {300, 350});
  f.wait(300ms);
  f.send(PointerPhase::cancel, {300, 350});
  f.wait(1000ms);
  EXPECT_FALSE(f.open());
}

TEST(VornaHoldLoupe, ASecondFingerChangesNothing) {
  Fixture f;
  f.send(PointerPhase::down, {300, 350}, 1);
  f.wait(200ms);
  f.send(PointerPhase::down, {700, 350}, 2);
  f.send(PointerPhase::move, {760, 350}, 2);  // far, but not the tracked finger
  // 200 ms and 300 ms add up to the full delay counted from the first finger's touch. Had the
  // second finger restarted the timer, the lens would not be open yet.
  f.wait(300ms);
  EXPECT_EQ(f.lensFinger(), Offset(300, 350));
  // Moving, lifting and cancelling the second finger must neither shift nor close a lens that
  // belongs to the first.
  f.send(PointerPhase::move, {800, 400}, 2);
  f.send(PointerPhase::up, {800, 400}, 2);
  f.send(PointerPhase::cancel, {800, 400}, 2);
  EXPECT_EQ(f.lensFinger(), Offset(300, 350));
  f.send(PointerPhase::up, {300, 350}, 1);
  EXPECT_FALSE(f.open());
  // The second finger's down was never taken: holding it on opens nothing.
  f.wait(1000ms);
  EXPECT_FALSE(f.open());
}

// The distances add up without their sign: 60 down and 60 up make 120, which is still allowed, and
// one more pixel makes 121 and closes the lens. A sum with signs would be back at 0.
TEST(VornaHoldLoupe, ScrollingMoreThanASixthOfTheWindowHeightClosesTheLens) {
  // A window 720 logical pixels high closes after more than 120, back and forth alike, at any
  // pixel ratio.
  struct Case {
    double ratio;
    std::vector<double> scrolls;
    bool stillOpen;
  };
  const Case cases[] = {
      {1.0, {60, -60}, true},
      {1.0, {60, -60, 1}, false},
      {1.0, {121}, false},
      {1.5, {50, -50, 20}, true},
      {1.5, {50, -50, 21}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ratio " << c.ratio << ", " << c.scrolls.size() << " scrolls");
    Fixture f(c.ratio);
    f.scrollBy(2000);  // in the middle, where both directions move the list
    f.send(PointerPhase::down, {300, 350});
    f.wait(500ms);
    // Stops here if the lens never opened, since the cases that expect it closed would otherwise
    // pass for the wrong reason.
    ASSERT_TRUE(f.open());
    for (double d : c.scrolls) f.scrollBy(d);
    EXPECT_EQ(f.open(), c.stillOpen);
  }
}

TEST(VornaHoldLoupe, ScrollingDuringTheHoldCountsNothingAndEveryUpdateTravelsOnToWatchers) {
  Fixture f;
  f.scrollBy(2000);
  std::vector<std::string> heard;
  // Watchers get the distance without its sign and the window height: the jump of -200 below is
  // heard as "200 720".
  const ve::ListenerId first = VornaThumbLoupe::addScrollWatcher([&](double d, double h) {
    heard.push_back("first " + std::to_string(int(d)) + " " + std::to_string(int(h)));
  });
  // A watcher that removes itself while the updates go round still hears this one.
  ve::ListenerId second = 0;
  second = VornaThumbLoupe::addScrollWatcher([&](double d, double) {
    heard.push_back("second " + std::to_string(int(d)));
    VornaThumbLoupe::removeScrollWatcher(second);
  });
  // The jump to 2000 above has already been counted, so only the difference from here on belongs
  // to the two scrolls under test.
  const int passedBefore = *f.scrollsPassed;
  f.send(PointerPhase::down, {300, 350});
  f.wait(100ms);
  f.scrollBy(-200);  // while the hold runs
  f.wait(400ms);
  EXPECT_TRUE(f.open()) << "scrolling before the lens opens does not count";
  f.scrollBy(100);
  EXPECT_TRUE(f.open());
  EXPECT_EQ(heard, (std::vector<std::string>{"first 200 720", "second 200", "first 100 720"}));
  EXPECT_EQ(*f.scrollsPassed - passedBefore, 2) << "the loupe lets every update through";
  // The callback refers to locals of this test, so it must not stay registered after they are
  // gone.
  VornaThumbLoupe::removeScrollWatcher(first);
}

TEST(VornaHoldLoupe, AClaimedPointerGetsNoLensUntilItLifts) {
  Fixture f;
  // The claim is in place before the finger comes down, so the whole touch runs under it.
  VornaThumbLoupe::claim(7);
  f.send(PointerPhase::down, {300, 350}, 7);
  f.wait(600ms);
  EXPECT_FALSE(f.open());
  // Still tracked: another finger now is ignored.
  f.send(PointerPhase::down, {500, 350}, 8);
  f.wait(600ms);
  EXPECT_FALSE(f.open());
  // Finger 8 is still down when the claimed finger lifts. It is lifted too, and the lens is then
  // expected for a new finger, 9, held for the full delay.
  f.send(PointerPhase::up, {300, 350}, 7);
  VornaThumbLoupe::unclaim(7);
  f.send(PointerPhase::up, {500, 350}, 8);
  f.send(PointerPhase::down, {300, 350}, 9);
  f.wait(500ms);
  EXPECT_TRUE(f.open());
}

TEST(VornaHoldLoupe, TheAppBeneathKeepsItsTapsAndScrolls) {
  Fixture f;
  // A quick tap goes to the row under it.
  f.send(PointerPhase::down, {300, 350});
  f.send(PointerPhase::up, {300, 350});
  EXPECT_EQ(*f.taps, 1);
  // With the lens open, a mouse click under a lens still reaches the app.
  f.send(PointerPhase::down, {300, 350}, 3);
  f.wait(500ms);
  ASSERT_TRUE(f.open());
  // With the finger at (300, 350) the upper lens starts at (185, 50), so this click lands 115
  // right of and 50 below its corner. The count of 2 also shows that the held touch itself made no
  // tap.
  f.send(PointerPhase::down, {300, 100}, 0, PointerDeviceKind::mouse);
  f.send(PointerPhase::up, {300, 100}, 0, PointerDeviceKind::mouse);
  EXPECT_EQ(*f.taps, 2);
  // A touch drag scrolls the list as usual, while the loupe watches it.
  f.send(PointerPhase::up, {300, 350}, 3);
  f.tester.drag(ve::find::byType<ve::ListView>(), {0, -200});
  f.tester.pumpAndSettle();
  EXPECT_GT(f.tester.scrollPositionOf(ve::find::byType<ve::ListView>())->pixels(), 100);
}

TEST(VornaHoldLoupe, NothingRunsAfterTheLoupeIsGone) {
  for (bool clipboardFails : {false, true}) {
    SCOPED_TRACE(clipboardFails ? "failing clipboard" : "clipboard with text");
    Fixture f;
    f.tester.setClipboard(clipboardFails ? ve::ClipboardAnswer::failed : ve::ClipboardAnswer::hasText);
    // Answers have to be held back before the lens opens, since opening it sends the query that
    // must still be pending when the tree is replaced.
    f.tester.viewServices().holdClipboardAnswers();
    // The lens open, its clipboard query and 150 ms timer pending...
    f.send(PointerPhase::down, {300, 350});
    f.wait(500ms);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.tester.viewServices().clipboardQueries(), 1);
    // ...when the tree goes.
    f.tester.pumpComponent(ve::SizedBox::shrink());
    // Delivers the answer, a failure or text, to a query whose loupe has already left the tree.
    // The wait then runs past its timers too.
    f.tester.viewServices().releaseClipboardAnswers();
    f.wait(1000ms);
    EXPECT_TRUE(f.tester.findAll(ve::find::byType<ve::RawMagnifier>()).empty());
  }
  // The same with only the hold timer pending.
  Fixture f;
  f.send(PointerPhase::down, {300, 350});
  f.wait(100ms);
  f.tester.pumpComponent(ve::SizedBox::shrink());
  f.wait(1000ms);
  EXPECT_TRUE(f.tester.findAll(ve::find::byType<ve::RawMagnifier>()).empty());
}

TEST(VornaHoldLoupe, AFailedClipboardQueryLeavesTheLensOpen) {
  Fixture f;
  f.tester.setClipboard(ve::ClipboardAnswer::failed);
  f.send(PointerPhase::down, {300, 350});
  f.wait(500ms);
  // Gives the failed answer time to arrive and runs past the 150 ms timer that starts with the
  // lens, so a late close would show.
  f.wait(300ms);
  EXPECT_EQ(f.lensFinger(), Offset(300, 350));
}

}  // namespace vorna_thumb_loupe_test
}  // namespace vorna_ui
