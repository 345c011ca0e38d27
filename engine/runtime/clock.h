#pragma once
// Time as the event loop sees it. Time points are microseconds, as durations are; a time point
// counts from the clock's own epoch, so only differences between them mean anything.
#include <chrono>

#include "engine/base/duration.h"

namespace ve {

using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

// The monotonic clock of the system.
class SystemClock final : public Clock {
 public:
  TimePoint now() const override;
};

// A clock that stands still until a test moves it. Starts at its epoch (TimePoint{}).
// Moving it backwards is a programming error.
class FakeClock final : public Clock {
 public:
  TimePoint now() const override { return now_; }
  void setNow(TimePoint t);
  void advance(Duration d) { setNow(now_ + d); }

 private:
  TimePoint now_{};
};

}  // namespace ve
