#pragma once
// The UI thread's event loop. Everything the UI program does runs in one of its callbacks.
//
// One turn (runTurn) runs, in this order:
//   1. the tasks posted before the turn started,
//   2. the timers due at the turn's start, earliest first (equal deadlines in the order they
//      were started),
//   3. a frame, if one was requested and a frame hook is set.
// All microtasks run after every task, every timer callback and the frame, including the
// microtasks those microtasks schedule. Work added during a turn for "now" runs in the next
// turn, so a callback that keeps re-arming itself cannot starve the platform.
//
// The loop never sleeps. A platform asks nextDeadline() and waits until then (or until the
// wake hook tells it that earlier work has arrived). Tests use a FakeClock and advance(),
// which runs every timer at its own deadline.
//
// Not thread-safe: use it from the thread that created it. Destroying the loop drops all
// pending work without running it; handles and futures that outlive it become inert.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/runtime/clock.h"

namespace ve {

using Task = std::function<void()>;

namespace detail {
struct LoopState;
struct TimerRecord;
}  // namespace detail

// Owns a timer started with EventLoop::startTimer or startPeriodicTimer. Destroying or
// reassigning the handle cancels the timer, so a timer cannot outlive the object holding it.
// A default-constructed handle holds no timer.
class Timer {
 public:
  Timer() = default;
  ~Timer() { cancel(); }
  Timer(Timer&& other) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Stops the timer and releases its callback. Safe to call from the timer's own callback,
  // repeatedly, and after the loop is gone.
  void cancel();
  // True while a one-shot timer has not fired yet, or a periodic one has not been cancelled.
  bool isActive() const;
  // How many periods of a periodic timer have elapsed at its latest run (1 in the first
  // callback); for a one-shot timer 1 once it has fired. Counts periods the loop missed.
  int64_t tick() const;

 private:
  friend class EventLoop;
  explicit Timer(std::weak_ptr<detail::TimerRecord> record) : record_(std::move(record)) {}
  std::weak_ptr<detail::TimerRecord> record_;
};

// A weak reference to a loop for work that may be scheduled after the loop is gone
// (futures keep one). Scheduling through it does nothing once the loop is destroyed.
class LoopRef {
 public:
  LoopRef() = default;
  bool isAlive() const { return !state_.expired(); }
  // False, and the task dropped, when the loop no longer exists.
  bool scheduleMicrotask(Task task) const;
  bool post(Task task) const;

 private:
  friend class EventLoop;
  explicit LoopRef(std::weak_ptr<detail::LoopState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::LoopState> state_;
};

class EventLoop {
 public:
  // A null clock means the system clock.
  explicit EventLoop(std::unique_ptr<Clock> clock = nullptr);
  // The UI thread's loop, for code that has no context to find it through: the newest loop
  // made on the calling thread that still lives; none on a thread without one.
  static EventLoop* current();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  TimePoint now() const;
  const Clock& clock() const;
  // The clock when the loop was made with a FakeClock, otherwise null.
  FakeClock* fakeClock() const;
  LoopRef ref() const;

  // Runs `task` in the next turn, after the tasks posted before it.
  void post(Task task);
  // Runs `task` after the current callback, before anything else of the loop.
  void scheduleMicrotask(Task task);
  // Runs `task` once after `delay` (negative counts as zero). Cancelled with the handle.
  [[nodiscard]] Timer startTimer(Duration delay, Task task);
  // Runs `task` every `period` from now (the first run after one period) until cancelled.
  // Periods shorter than one millisecond are raised to one millisecond.
  [[nodiscard]] Timer startPeriodicTimer(Duration period, Task task);
  // A one-shot timer without a handle, for work that holds its own weak references.
  void postDelayed(Duration delay, Task task);

  // Frames: the view layer sets the hook; anyone may request a frame, which runs at the end
  // of the next turn. Several requests before it runs give one frame.
  void setFrameHook(Task hook);
  void requestFrame();
  bool frameRequested() const;

  // Called when work added from outside a turn makes nextDeadline() earlier, so that a
  // platform sleeping until the old deadline wakes (posts itself a message, for example).
  // Never called from inside a turn: the platform asks nextDeadline() after each one.
  void setWakeHook(Task hook);

  // An uncaught exception from a callback is handed to this handler and the loop goes on.
  // The default writes the error to stderr.
  void setErrorHandler(std::function<void(std::exception_ptr)> handler);

  // When the loop next has something to do: now() if tasks, microtasks or a frame are waiting,
  // the earliest timer's deadline otherwise, none when idle.
  std::optional<TimePoint> nextDeadline() const;
  // nextDeadline() as a wait from now (zero when work is ready or overdue), none when idle.
  std::optional<Duration> timeUntilNextDeadline() const;

  // One turn, as described at the top of this file.
  void runTurn();
  // Runs all microtasks now (also those they schedule).
  void runMicrotasks();
  // Fake clock only: moves time forward by `by`, stopping at every timer deadline on the way
  // so that each timer runs at its own time; timers started during the advance run within it
  // when they fall due before its end. Finishes with a turn at the final time.
  void advance(Duration by);

  // Counts of waiting work, for tests and diagnostics.
  size_t pendingTimerCount() const;
  size_t pendingTaskCount() const;

 private:
  Timer arm(const std::shared_ptr<detail::TimerRecord>& record);
  std::shared_ptr<detail::LoopState> state_;
};

}  // namespace ve
