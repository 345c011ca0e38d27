#include "engine/runtime/event_loop.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <deque>
#include <exception>
#include <queue>
#include <vector>

namespace ve {
namespace detail {

struct LoopState;

struct TimerRecord {
  std::weak_ptr<LoopState> loop;
  TimePoint deadline;
  Duration period{0};  // zero for a one-shot timer
  Task callback;       // empty once cancelled or fired (one-shot), or while running
  bool active = true;
  int64_t tick = 0;
};

struct QueuedTimer {
  TimePoint deadline;
  uint64_t sequence;
  std::shared_ptr<TimerRecord> record;
  // std::priority_queue keeps the largest on top: "greater" means "later".
  bool operator<(const QueuedTimer& o) const {
    if (deadline != o.deadline) return deadline > o.deadline;
    return sequence > o.sequence;
  }
};

struct LoopState {
  std::unique_ptr<Clock> clock;
  FakeClock* fake = nullptr;
  std::deque<Task> tasks;
  std::deque<Task> microtasks;
  // Cancelled timers stay queued until they reach the top or the queue is compacted.
  mutable std::priority_queue<QueuedTimer> timers;
  size_t activeTimers = 0;
  uint64_t nextSequence = 0;
  bool frameRequested = false;
  bool inTurn = false;
  bool drainingMicrotasks = false;
  bool closing = false;  // the loop is being destroyed: new work is dropped
  Task frameHook;
  Task wakeHook;
  std::function<void(std::exception_ptr)> errorHandler;

  TimePoint now() const { return clock->now(); }

  void dropCancelledTop() const {
    while (!timers.empty() && !timers.top().record->active) timers.pop();
  }

  std::optional<TimePoint> nextDeadline() const {
    if (!tasks.empty() || !microtasks.empty() || (frameRequested && frameHook)) return now();
    dropCancelledTop();
    if (timers.empty()) return std::nullopt;
    return timers.top().deadline;
  }

  void invoke(Task& task) {
    try {
      task();
    } catch (...) {
      reportError(std::current_exception());
    }
  }

  void reportError(std::exception_ptr error) {
    if (errorHandler) {
      errorHandler(error);
      return;
    }
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Uncaught error in the event loop: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "Uncaught error in the event loop\n");
    }
  }

  void drainMicrotasks() {
    // A microtask that runs the loop's microtasks itself must not start a second drain.
    if (drainingMicrotasks) return;
    drainingMicrotasks = true;
    while (!microtasks.empty()) {
      Task t = std::move(microtasks.front());
      microtasks.pop_front();
      invoke(t);
    }
    drainingMicrotasks = false;
  }

  void enqueue(const std::shared_ptr<TimerRecord>& record) {
    timers.push({record->deadline, nextSequence++, record});
  }

  // Rebuilds the queue without cancelled entries when they outnumber the live ones, so that
  // starting and cancelling long timers over and over does not grow it without bound.
  void compactIfMostlyCancelled() {
    if (timers.size() < 64 || timers.size() < 2 * activeTimers) return;
    std::vector<QueuedTimer> live;
    live.reserve(activeTimers);
    while (!timers.empty()) {
      if (timers.top().record->active) live.push_back(timers.top());
      timers.pop();
    }
    timers = std::priority_queue<QueuedTimer>(std::less<QueuedTimer>(), std::move(live));
  }

  // Runs `change` and wakes the platform if it moved the next deadline earlier. Returns
  // false, without running it, when the loop is closing.
  template <class F>
  bool addWork(F&& change) {
    if (closing) return false;
    if (inTurn || !wakeHook) {
      change();
      return true;
    }
    std::optional<TimePoint> before = nextDeadline();
    change();
    std::optional<TimePoint> after = nextDeadline();
    if (after && (!before || *after < *before)) wakeHook();
    return true;
  }

  void runTimersDueAt(TimePoint time) {
    // Only timers queued before this phase started: one re-armed for "now" waits a turn.
    const uint64_t sequenceLimit = nextSequence;
    while (true) {
      dropCancelledTop();
      if (timers.empty()) break;
      const QueuedTimer& top = timers.top();
      if (top.deadline > time || top.sequence >= sequenceLimit) break;
      std::shared_ptr<TimerRecord> record = top.record;
      timers.pop();
      fire(record, time);
      drainMicrotasks();
    }
  }

  void fire(const std::shared_ptr<TimerRecord>& record, TimePoint time) {
    // The callback is moved out while it runs, so a cancel() from inside it cannot destroy
    // the function that is executing.
    Task callback = std::move(record->callback);
    record->callback = nullptr;
    if (record->period.count() == 0) {
      record->active = false;
      --activeTimers;
      record->tick = 1;
      invoke(callback);
      return;
    }
    // Periodic: count the periods that passed, including any the loop was too late for.
    int64_t elapsed = 1 + (time - record->deadline) / record->period;
    record->tick += elapsed;
    record->deadline += record->period * elapsed;
    invoke(callback);
    if (record->active) {
      record->callback = std::move(callback);
      enqueue(record);
    }
  }
};

}  // namespace detail

// ---- Timer -------------------------------------------------------------------------------

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    record_ = std::move(other.record_);
    other.record_.reset();
  }
  return *this;
}

void Timer::cancel() {
  std::shared_ptr<detail::TimerRecord> r = record_.lock();
  record_.reset();
  if (!r || !r->active) return;
  r->active = false;
  if (std::shared_ptr<detail::LoopState> loop = r->loop.lock()) --loop->activeTimers;
  // Released now rather than when the queue gets to it: the captures may own resources.
  // The queue drops the record when it reaches the top.
  Task released = std::move(r->callback);
  r->callback = nullptr;
}

bool Timer::isActive() const {
  std::shared_ptr<detail::TimerRecord> r = record_.lock();
  return r && r->active;
}

int64_t Timer::tick() const {
  std::shared_ptr<detail::TimerRecord> r = record_.lock();
  return r ? r->tick : 0;
}

// ---- LoopRef -----------------------------------------------------------------------------

bool LoopRef::scheduleMicrotask(Task task) const {
  std::shared_ptr<detail::LoopState> s = state_.lock();
  return s && s->addWork([&] { s->microtasks.push_back(std::move(task)); });
}

bool LoopRef::post(Task task) const {
  std::shared_ptr<detail::LoopState> s = state_.lock();
  return s && s->addWork([&] { s->tasks.push_back(std::move(task)); });
}

// ---- EventLoop ---------------------------------------------------------------------------

namespace {
// The loops alive on this thread, oldest first: the newest is the current one.
thread_local std::vector<EventLoop*> t_loops;
}  // namespace

EventLoop::EventLoop(std::unique_ptr<Clock> clock) : state_(std::make_shared<detail::LoopState>()) {
  if (!clock) clock = std::make_unique<SystemClock>();
  state_->fake = dynamic_cast<FakeClock*>(clock.get());
  state_->clock = std::move(clock);
  t_loops.push_back(this);
}

EventLoop* EventLoop::current() { return t_loops.empty() ? nullptr : t_loops.back(); }

EventLoop::~EventLoop() {
  // Loops need not end in the order they began.
  if (auto it = std::find(t_loops.rbegin(), t_loops.rend(), this); it != t_loops.rend()) t_loops.erase(std::next(it).base());
  // Pending callbacks are destroyed here without running. Destroying their captures may run
  // arbitrary code (cancel other timers, schedule work); new work is refused from now on,
  // and each callback is destroyed outside the containers so they are never changed while
  // they are being cleared.
  std::shared_ptr<detail::LoopState> s = std::move(state_);
  s->closing = true;
  while (!s->timers.empty()) {
    std::shared_ptr<detail::TimerRecord> r = s->timers.top().record;
    s->timers.pop();
    if (r->active) --s->activeTimers;
    r->active = false;
    Task released = std::move(r->callback);
    r->callback = nullptr;
  }
  while (!s->tasks.empty() || !s->microtasks.empty()) {
    std::deque<Task> tasks, microtasks;
    tasks.swap(s->tasks);
    microtasks.swap(s->microtasks);
  }
  s->frameHook = nullptr;
  s->wakeHook = nullptr;
}

TimePoint EventLoop::now() const { return state_->now(); }
const Clock& EventLoop::clock() const { return *state_->clock; }
FakeClock* EventLoop::fakeClock() const { return state_->fake; }
LoopRef EventLoop::ref() const { return LoopRef(state_); }

void EventLoop::post(Task task) {
  state_->addWork([&] { state_->tasks.push_back(std::move(task)); });
}

void EventLoop::scheduleMicrotask(Task task) {
  state_->addWork([&] { state_->microtasks.push_back(std::move(task)); });
}

Timer EventLoop::startTimer(Duration delay, Task task) {
  auto record = std::make_shared<detail::TimerRecord>();
  record->loop = state_;
  record->deadline = now() + std::max(delay, Duration::zero());
  record->callback = std::move(task);
  return arm(record);
}

Timer EventLoop::startPeriodicTimer(Duration period, Task task) {
  auto record = std::make_shared<detail::TimerRecord>();
  record->loop = state_;
  record->period = std::max<Duration>(period, std::chrono::milliseconds(1));
  record->deadline = now() + record->period;
  record->callback = std::move(task);
  return arm(record);
}

Timer EventLoop::arm(const std::shared_ptr<detail::TimerRecord>& record) {
  bool added = state_->addWork([&] {
    state_->compactIfMostlyCancelled();
    state_->enqueue(record);
    ++state_->activeTimers;
  });
  if (!added) {
    record->active = false;
    record->callback = nullptr;
  }
  return Timer(record);
}

void EventLoop::postDelayed(Duration delay, Task task) {
  Timer t = startTimer(delay, std::move(task));
  // Forget the handle without cancelling: the queue's reference keeps the timer alive.
  t.record_.reset();
}

void EventLoop::setFrameHook(Task hook) { state_->frameHook = std::move(hook); }

void EventLoop::requestFrame() {
  state_->addWork([&] { state_->frameRequested = true; });
}

bool EventLoop::frameRequested() const { return state_->frameRequested; }

void EventLoop::setWakeHook(Task hook) { state_->wakeHook = std::move(hook); }

void EventLoop::setErrorHandler(std::function<void(std::exception_ptr)> handler) {
  state_->errorHandler = std::move(handler);
}

std::optional<TimePoint> EventLoop::nextDeadline() const { return state_->nextDeadline(); }

std::optional<Duration> EventLoop::timeUntilNextDeadline() const {
  std::optional<TimePoint> d = state_->nextDeadline();
  if (!d) return std::nullopt;
  return std::max(Duration::zero(), *d - now());
}

void EventLoop::runTurn() {
  // Keeps the state alive if a callback destroys the loop object itself.
  std::shared_ptr<detail::LoopState> s = state_;
  assert(!s->inTurn && "runTurn() called from inside a turn of the same loop");
  if (s->inTurn) return;
  s->inTurn = true;
  s->drainMicrotasks();

  std::deque<Task> tasks;
  tasks.swap(s->tasks);
  for (Task& t : tasks) {
    s->invoke(t);
    s->drainMicrotasks();
  }

  s->runTimersDueAt(s->now());

  if (s->frameRequested && s->frameHook) {
    s->frameRequested = false;
    Task hook = s->frameHook;  // a copy: the hook may replace itself
    s->invoke(hook);
    s->drainMicrotasks();
  }
  s->inTurn = false;
}

void EventLoop::runMicrotasks() { state_->drainMicrotasks(); }

void EventLoop::advance(Duration by) {
  std::shared_ptr<detail::LoopState> keep = state_;
  detail::LoopState& s = *keep;
  assert(s.fake && "EventLoop::advance needs a loop made with a FakeClock");
  assert(!s.inTurn && "EventLoop::advance called from inside a turn");
  if (!s.fake || s.inTurn) return;
  const TimePoint end = s.fake->now() + std::max(by, Duration::zero());
  while (true) {
    runTurn();
    s.dropCancelledTop();
    // Tasks posted for now run at this time, not at the next stop. A requested frame waits
    // for the next stop instead: an animation that asks for a frame from every frame would
    // otherwise never let time move.
    if (!s.tasks.empty()) continue;
    if (s.timers.empty() || s.timers.top().deadline > end) break;
    s.fake->setNow(std::max(s.timers.top().deadline, s.fake->now()));
  }
  s.fake->setNow(end);
  runTurn();
}

size_t EventLoop::pendingTimerCount() const { return state_->activeTimers; }

size_t EventLoop::pendingTaskCount() const { return state_->tasks.size(); }

}  // namespace ve
