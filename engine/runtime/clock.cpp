/*
 * Reads monotonic time cut to microseconds, and moves a hand-set time forwards only, even with
 * asserts compiled out.
 */
#include "engine/runtime/clock.h"

#include <cassert>

namespace ve {

TimePoint SystemClock::now() const {
  return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

void FakeClock::setNow(TimePoint t) {
  assert(t >= now_ && "FakeClock only moves forwards; advance by a non-negative duration");
  if (t > now_) now_ = t;
}

}  // namespace ve
