/*
 * Drives the refresh indicator with synthetic touch events and with show(), then checks the
 * progress arc's bounds and painted colour. Refreshes supplies the onRefresh callback and holds
 * its future open, so that a test can look at the running state for as long as it likes. Pulling
 * and releasing are separate helpers, which lets the held state be examined between them. Frames
 * are pumped by hand because the refresh starts only after the settling animation has ended.
 */
#include "engine/material/refresh_indicator.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/material/circular_progress_indicator.h"
#include "engine/material/theme.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace refresh_indicator_test {

using namespace scroll_test;
using namespace std::chrono_literals;

const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));

// A refresh that the test completes when it likes, counting how often it was started.
struct Refreshes {
  explicit Refreshes(ComponentTester& t) : tester(t) {}
  ComponentTester& tester;
  int started = 0;
  std::optional<Completer<void>> running;
  // The callback captures this, so the object must stay in place as long as a mounted indicator
  // may call it.
  std::function<Future<void>()> callback() {
    return [this] {
      ++started;
      running.emplace(tester.loop());
      return running->future();
    };
  }
  // Needs a started refresh: running is used without a check.
  void complete() {
    running->complete();
    running.reset();
  }
};

// Three rows of 50 in a 400 by 300 view: the primary list fits and can still be pulled.
ComponentRef screen(Refreshes& r, Key key = {}) {
  return make<Theme>(kLight, make<RefreshIndicator>(rowsList(3), r.callback(), RefreshIndicatorOptions{}, key));
}

bool indicatorShown(ComponentTester& t) { return !t.findAll(find::byType<CircularProgressIndicator>()).empty(); }

// A rebuild makes a new component, so fetch this again after pumping rather than keeping the
// reference.
const CircularProgressIndicator& indicator(ComponentTester& t) {
  return static_cast<const CircularProgressIndicator&>(t.findOne(find::byType<CircularProgressIndicator>())->component());
}

PointerEvent touch(PointerPhase phase, Offset at) {
  // The same pointerId in each phase makes down, moves and up one gesture; on up no button is held
  // any more.
  return PointerEvent{.phase = phase, .kind = PointerDeviceKind::touch, .pointerId = 3, .position = at,
                      .scrollDelta = {}, .buttons = phase == PointerPhase::up ? 0u : primaryButton,
                      .timeStampMicros = 0};
}

// A touch pull down from the top row, in steps of a frame each.
void moveTo(ComponentTester& t, double fromY, double toY) {
  // Ten equal steps, the last landing exactly on toY: from 25 to 65 each one moves 4.
  for (int i = 1; i <= 10; ++i) {
    t.pump(16ms);
    t.sendPointer(touch(PointerPhase::move, {200, fromY + (toY - fromY) * i / 10}));
  }
  // Each step pumps before it sends, so the last move still needs a frame to show.
  t.pump();
}

// Starts at y 25, the middle of the first row, and leaves the finger down.
void pullHeld(ComponentTester& t, double by) {
  t.sendPointer(touch(PointerPhase::down, {200, 25}));
  moveTo(t, 25, 25 + by);
}

// Takes the whole distance pulled since pullHeld began, so that the finger lifts where the last
// move left it.
void release(ComponentTester& t, double by) {
  t.sendPointer(touch(PointerPhase::up, {200, 25 + by}));
  t.pump();
}

TEST(RefreshIndicator, APullPastTheThresholdShowsTheIndicatorUntilTheRefreshCompletes) {
  ComponentTester t({400, 300});
  Refreshes r(t);
  t.pumpComponent(screen(r));
  EXPECT_FALSE(indicatorShown(t));

  // While pulling the arc is determinate and grows with the pull; nothing runs yet.
  pullHeld(t, 40);
  ASSERT_TRUE(indicatorShown(t));
  // The fallback of -1 makes a spinning arc, which has no value, fail the next check.
  const double shortPull = indicator(t).options.value.value_or(-1);
  EXPECT_GT(shortPull, 0);
  // Carries the same touch on from 25 + 40 to a pull of 200 in all, well past the threshold of 75.
  moveTo(t, 65, 225);
  ASSERT_TRUE(indicatorShown(t));
  EXPECT_GT(indicator(t).options.value.value_or(-1), shortPull);
  EXPECT_EQ(indicator(t).options.value, RefreshIndicator::kMaxPullArc);
  EXPECT_EQ(r.started, 0);

  // Released: the disc settles 40 below the top and spins while the refresh runs.
  release(t, 200);
  // 30 frames of 16 ms are 480 ms, enough for the 150 ms settling animation to end and start the
  // refresh.
  for (int i = 0; i < 30; ++i) t.pump(16ms);
  EXPECT_EQ(r.started, 1);
  ASSERT_TRUE(indicatorShown(t));
  EXPECT_FALSE(indicator(t).options.value.has_value());
  // The displacement of 40 plus the padding of 8 between the disc's edge and its arc.
  EXPECT_EQ(t.globalRect(find::byType<CircularProgressIndicator>()).top, 40 + 8);
  // Time alone must not end the refresh; only its future does.
  t.pump(5s);
  EXPECT_TRUE(indicatorShown(t));

  r.complete();
  t.pumpAndSettle();
  EXPECT_FALSE(indicatorShown(t));
  EXPECT_EQ(r.started, 1);
}

TEST(RefreshIndicator, AShortPullGoesBackWithoutRefreshing) {
  ComponentTester t({400, 300});
  Refreshes r(t);
  t.pumpComponent(screen(r));
  pullHeld(t, 40);  // the threshold is a quarter of 300
  ASSERT_TRUE(indicatorShown(t));
  release(t, 40);
  t.pumpAndSettle();
  EXPECT_FALSE(indicatorShown(t));
  EXPECT_EQ(r.started, 0);
}

TEST(RefreshIndicator, OnlyTouchAndPenPullTheList) {
  ComponentTester t({400, 300});
  Refreshes r(t);
  t.pumpComponent(screen(r));
  // With touch this distance would arm the refresh, so the kind of pointer is what makes the
  // difference.
  dragAt(t, {200, 25}, {0, 200}, PointerDeviceKind::mouse, 10);
  t.pumpAndSettle();
  EXPECT_EQ(r.started, 0);
}

TEST(RefreshIndicator, ShowFromCodeRunsTheSameRefreshAndJoinsARunningOne) {
  ComponentTester t({400, 300});
  t.enableSemantics();
  Refreshes r(t);
  GlobalKey key;
  t.pumpComponent(screen(r, key));
  auto* state = key.currentState<RefreshIndicatorState>();
  ASSERT_NE(state, nullptr);
  Future<void> shown = state->show();
  for (int i = 0; i < 30; ++i) t.pump(16ms);
  EXPECT_EQ(r.started, 1);
  ASSERT_TRUE(indicatorShown(t));
  EXPECT_FALSE(indicator(t).options.value.has_value());
  // While refreshing, the arc carries the default label and is a live region.
  EXPECT_NE(t.findOneSemantics({.label = "Refresh", .liveRegion = true}), nullptr);

  // A second call and a pull while it runs start nothing new.
  Future<void> again = state->show();
  pullHeld(t, 200);
  release(t, 200);
  t.pump(100ms);
  EXPECT_EQ(r.started, 1);
  EXPECT_FALSE(shown.isComplete());

  r.complete();
  t.pumpAndSettle();
  EXPECT_FALSE(indicatorShown(t));
  // Both calls joined one refresh, so their futures complete together, once the disc is gone.
  EXPECT_TRUE(shown.isComplete());
  EXPECT_TRUE(again.isComplete());
  EXPECT_EQ(state->mode(), RefreshIndicatorState::Mode::idle);
}

// An invalid future sends startRefresh straight to finish. The disc still shrinks away before
// show()'s future completes, hence the settling.
TEST(RefreshIndicator, ARefreshWithoutAFutureEndsAtOnce) {
  ComponentTester t({400, 300});
  GlobalKey key;
  int started = 0;
  t.pumpComponent(make<Theme>(kLight, make<RefreshIndicator>(rowsList(3), [&] {
                                ++started;
                                return Future<void>{};
                              }, RefreshIndicatorOptions{}, key)));
  Future<void> shown = key.currentState<RefreshIndicatorState>()->show();
  t.pumpAndSettle();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(indicatorShown(t));
  EXPECT_TRUE(shown.isComplete());
}

TEST(CircularProgressIndicator, SpinningArcStaysWithinItsBoundsAndMoves) {
  // Marks that there is no earlier sample yet, as real starts are at least 0.
  double lastStart = -1;
  bool moved = false;
  // Takes 21 samples across one cycle, both ends included; the start must stay below 1 even at the
  // very end.
  for (int i = 0; i <= 20; ++i) {
    const auto arc = CircularProgressIndicator::spinningArc(i / 20.0);
    EXPECT_GE(arc.sweep, 0.03 - 1e-9);
    EXPECT_LE(arc.sweep, 0.75 + 1e-9);
    EXPECT_GE(arc.start, 0);
    EXPECT_LT(arc.start, 1);
    if (lastStart >= 0 && arc.start != lastStart) moved = true;
    lastStart = arc.start;
  }
  EXPECT_TRUE(moved);
}

TEST(CircularProgressIndicator, DeterminateArcCoversItsShareInThePrimaryColour) {
  const ColorScheme& s = kLight->colorScheme;
  ComponentTester t({100, 100});
  t.enableSemantics();
  t.pumpComponent(make<Theme>(kLight, make<ColoredBox>(colors::white,
                      make<Center>(make<CircularProgressIndicator>(CircularProgressIndicatorOptions{.value = 0.25, .size = 40})))));
  // A quarter from the top, clockwise: the right side's top is drawn, the left side is not.
  EXPECT_EQ(t.colorAt({50 + 18 * 0.7071, 50 - 18 * 0.7071}), s.primary);
  // The probes lie 18 from the centre, just inside the arc's outer radius of 20. The drawn one is
  // at 45 degrees, 18 * 0.7071 = 12.7 to the right and up; the left and bottom points are outside
  // the first quarter.
  EXPECT_EQ(t.colorAt({50 - 18, 50}), colors::white);
  EXPECT_EQ(t.colorAt({50, 50 + 18}), colors::white);
  EXPECT_NE(t.findOneSemantics({.label = "25%", .liveRegion = false}), nullptr);
}

}  // namespace refresh_indicator_test
}  // namespace ve
