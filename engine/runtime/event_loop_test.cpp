/*
 * Pins down the loop's order of work, timer arithmetic, cancellation, wake-ups, error reporting
 * and teardown. The fixture's loop has a fake clock, so time moves only when a test says so:
 * loop.advance() stops at timer deadlines on the way, while advancing fakeClock() moves time alone
 * and leaves the work to the next runTurn(). Callbacks record into locals captured by reference,
 * which the tests then compare. The last two tests build their own loops because they check what
 * happens as loops are destroyed.
 */
#include "engine/runtime/event_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ve {
namespace event_loop_test {

using namespace std::chrono_literals;

class EventLoopTest : public ::testing::Test {
 protected:
  EventLoop loop{std::make_unique<FakeClock>()};
  // Fake milliseconds since the start of the test.
  int64_t ms() const { return std::chrono::duration_cast<std::chrono::milliseconds>(loop.now() - TimePoint{}).count(); }
};

TEST_F(EventLoopTest, PeriodicTimerTicksAtEachPeriodOfFakeTime) {
  std::vector<int64_t> at;
  std::vector<int64_t> ticks;
  Timer t;
  // The handle is declared before the callback because the callback reads tick() through it. The
  // count is raised before the callback runs, so the first run sees 1.
  t = loop.startPeriodicTimer(250ms, [&] {
    at.push_back(ms());
    ticks.push_back(t.tick());
  });
  loop.advance(1000ms);
  EXPECT_EQ(at, (std::vector<int64_t>{250, 500, 750, 1000}));
  EXPECT_EQ(ticks, (std::vector<int64_t>{1, 2, 3, 4}));
  loop.advance(249ms);
  EXPECT_EQ(at.size(), 4u);
  loop.advance(1ms);
  EXPECT_EQ(at.back(), 1250);
}

TEST_F(EventLoopTest, PeriodicTimerThatFellBehindRunsOnceAndCountsMissedPeriods) {
  Timer t = loop.startPeriodicTimer(250ms, [] {});
  int runs = 0;
  Timer counter = loop.startPeriodicTimer(250ms, [&] { ++runs; });
  loop.fakeClock()->advance(1100ms);  // as if the thread had been blocked
  loop.runTurn();
  EXPECT_EQ(runs, 1);
  // At 1100 with the deadline at 250, 1 + (1100 - 250) / 250 gives 1 + 3 = 4 periods, and 250 + 4
  // * 250 puts the next deadline at 1250, still on the original grid.
  EXPECT_EQ(counter.tick(), 4);
  EXPECT_EQ(*loop.nextDeadline() - TimePoint{}, Duration(1250ms));
}

TEST_F(EventLoopTest, TurnRunsTasksThenDueTimersThenFrameWithMicrotasksAfterEach) {
  std::string log;
  loop.setFrameHook([&] {
    log += "F ";
    loop.scheduleMicrotask([&] { log += "mF "; });
  });
  Timer late = loop.startTimer(20ms, [&] { log += "T20 "; });
  Timer a = loop.startTimer(10ms, [&] {
    log += "T10a ";
    loop.scheduleMicrotask([&] {
      log += "m1 ";
      loop.scheduleMicrotask([&] { log += "m2 "; });
    });
  });
  Timer b = loop.startTimer(10ms, [&] { log += "T10b "; });
  loop.post([&] {
    log += "P ";
    loop.scheduleMicrotask([&] { log += "mP "; });
    loop.requestFrame();
    loop.requestFrame();  // one frame for both requests
  });
  loop.fakeClock()->advance(10ms);
  loop.runTurn();
  EXPECT_EQ(log, "P mP T10a m1 m2 T10b F mF ");
  EXPECT_FALSE(loop.frameRequested());
}

TEST_F(EventLoopTest, TimersStartedDuringAnAdvanceRunWithinItWhenDue) {
  std::vector<std::string> log;
  // Declared outside the callback: a handle local to it would cancel its timer as soon as the
  // callback returned.
  Timer inner, beyond;
  Timer outer = loop.startTimer(100ms, [&] {
    log.push_back("outer@" + std::to_string(ms()));
    inner = loop.startTimer(50ms, [&] { log.push_back("inner@" + std::to_string(ms())); });
    beyond = loop.startTimer(500ms, [&] { log.push_back("beyond@" + std::to_string(ms())); });
  });
  // The advance stops at 100 and at 150, where the two timers run, then finds the next deadline at
  // 600, past its end of 200, and finishes there.
  loop.advance(200ms);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@100", "inner@150"}));
  EXPECT_EQ(ms(), 200);
  EXPECT_TRUE(beyond.isActive());
  EXPECT_EQ(loop.pendingTimerCount(), 1u);
}

TEST_F(EventLoopTest, EqualDeadlinesRunInStartOrderAndZeroDelayRearmWaitsForNextTurn) {
  std::string log;
  Timer a = loop.startTimer(5ms, [&] { log += "a"; });
  Timer b = loop.startTimer(5ms, [&] { log += "b"; });
  Timer c = loop.startTimer(5ms, [&] { log += "c"; });
  loop.advance(5ms);
  EXPECT_EQ(log, "abc");

  // A callback that keeps re-arming itself for "now" gets one run per turn.
  int runs = 0;
  std::function<void()> again;
  Timer self;
  again = [&] {
    ++runs;
    // The new timer gets a sequence number at or past the limit taken when the timer phase began,
    // so it is already due but not run in this turn.
    self = loop.startTimer(0ms, again);
  };
  self = loop.startTimer(0ms, again);
  loop.runTurn();
  loop.runTurn();
  EXPECT_EQ(runs, 2);
}

TEST_F(EventLoopTest, CancellingStopsTimersAndReleasesTheirCallbacks) {
  auto resource = std::make_shared<int>(0);
  int periodicRuns = 0;
  Timer periodic;
  periodic = loop.startPeriodicTimer(100ms, [&, resource] {
    if (++periodicRuns == 2) periodic.cancel();  // from inside its own callback
  });
  {
    Timer scoped = loop.startTimer(50ms, [resource] { ADD_FAILURE() << "a dropped handle cancels its timer"; });
    // The local pointer, the periodic callback and the scoped callback hold one reference each.
    EXPECT_EQ(resource.use_count(), 3);
  }
  EXPECT_EQ(resource.use_count(), 2);
  Timer moved = loop.startTimer(50ms, [] { ADD_FAILURE() << "reassigning a handle cancels its timer"; });
  moved = loop.startTimer(60ms, [] {});

  loop.advance(1000ms);
  EXPECT_EQ(periodicRuns, 2);
  EXPECT_FALSE(periodic.isActive());
  // The loop moves a callback out while it runs and puts it back only if the timer is still
  // active, so the cancel in the second run lets the captures go when that run ends.
  EXPECT_EQ(resource.use_count(), 1) << "a cancelled periodic timer must not keep its captures";
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
  EXPECT_EQ(loop.nextDeadline(), std::nullopt);
}

TEST_F(EventLoopTest, NextDeadlineAndWakeHook) {
  int wakes = 0;
  loop.setWakeHook([&] { ++wakes; });
  EXPECT_EQ(loop.nextDeadline(), std::nullopt);

  Timer t300 = loop.startTimer(300ms, [] {});
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(loop.timeUntilNextDeadline(), Duration(300ms));
  Timer t500 = loop.startTimer(500ms, [] {});
  EXPECT_EQ(wakes, 1) << "a later timer does not move the deadline";
  Timer t100 = loop.startTimer(100ms, [] {});
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(loop.timeUntilNextDeadline(), Duration(100ms));

  // The post makes the deadline now, hence the third wake. The inner handle dies with the
  // callback, so its 1 ms timer is cancelled and does not disturb the 300 ms wait checked below.
  loop.post([&] { Timer inside = loop.startTimer(1ms, [] {}); });
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(loop.timeUntilNextDeadline(), Duration(0));
  loop.runTurn();
  EXPECT_EQ(wakes, 3) << "work added inside a turn never wakes";

  t100.cancel();
  EXPECT_EQ(loop.timeUntilNextDeadline(), Duration(300ms));
  loop.fakeClock()->advance(400ms);
  EXPECT_EQ(loop.timeUntilNextDeadline(), Duration(0)) << "overdue work is due now";
}

TEST_F(EventLoopTest, ThrowingCallbackIsReportedAndTheLoopGoesOn) {
  std::vector<std::string> errors;
  loop.setErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      errors.push_back(ex.what());
    }
  });
  bool afterRan = false;
  loop.post([] { throw std::runtime_error("task"); });
  // Queued after the task but reported first, since a turn drains waiting microtasks before its
  // first task.
  loop.scheduleMicrotask([] { throw std::runtime_error("microtask"); });
  Timer t = loop.startTimer(0ms, [&] { afterRan = true; });
  loop.runTurn();
  EXPECT_EQ(errors, (std::vector<std::string>{"microtask", "task"}));
  EXPECT_TRUE(afterRan);
}

TEST(EventLoopTeardown, PendingWorkIsDroppedAndHandlesOutliveTheLoop) {
  auto resource = std::make_shared<int>(0);
  bool ran = false;
  Timer survivor;
  LoopRef ref;
  {
    EventLoop loop(std::make_unique<FakeClock>());
    ref = loop.ref();
    survivor = loop.startPeriodicTimer(250ms, [resource, &ran] { ran = true; });
    loop.postDelayed(10ms, [resource, &ran] { ran = true; });
    loop.post([resource, &ran] { ran = true; });
    loop.scheduleMicrotask([resource, &ran] { ran = true; });
    // A capture whose destruction schedules more work while the loop is going away.
    struct PostsOnDestruction {
      LoopRef ref;
      // The loop's state still exists at this point but is marked as closing, so the post is
      // refused.
      ~PostsOnDestruction() { EXPECT_FALSE(ref.post([] {})); }
    };
    auto poster = std::make_shared<PostsOnDestruction>();
    poster->ref = loop.ref();
    loop.post([poster] {});
    // Leaves the queued task as the last owner, so the destructor runs while the loop is being
    // torn down.
    poster.reset();
    EXPECT_TRUE(ref.isAlive());
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(resource.use_count(), 1);
  EXPECT_FALSE(survivor.isActive());
  survivor.cancel();
  EXPECT_FALSE(ref.isAlive());
  EXPECT_FALSE(ref.scheduleMicrotask([] {}));
}

// The current loop is the newest one alive on the thread, whatever order loops end in, and
// none on a thread that has none.
TEST(EventLoopCurrent, IsTheNewestLiveLoopOfTheThread) {
  EXPECT_EQ(EventLoop::current(), nullptr);
  auto first = std::make_unique<EventLoop>(std::make_unique<FakeClock>());
  EXPECT_EQ(EventLoop::current(), first.get());
  auto second = std::make_unique<EventLoop>(std::make_unique<FakeClock>());
  EXPECT_EQ(EventLoop::current(), second.get());
  // Ends the older loop first: a loop removes its own entry wherever it stands, so the newer one
  // stays current.
  first.reset();
  EXPECT_EQ(EventLoop::current(), second.get());
  // Starts non-null so that the null seen afterwards must come from the other thread, which has
  // its own empty list of loops.
  EventLoop* seenElsewhere = second.get();
  std::thread([&] { seenElsewhere = EventLoop::current(); }).join();
  EXPECT_EQ(seenElsewhere, nullptr);
  second.reset();
  EXPECT_EQ(EventLoop::current(), nullptr);
}

}  // namespace event_loop_test
}  // namespace ve
