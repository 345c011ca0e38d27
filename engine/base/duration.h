#pragma once
// Lengths of time, in microseconds: the resolution of the event loop's clock and timers, fine
// enough for frame times and coarse enough that a 64-bit count never overflows in practice.
// Any std::chrono duration converts to it implicitly when no precision is lost (1250ms, 16ms).
#include <chrono>

namespace ve {

using Duration = std::chrono::microseconds;

}  // namespace ve
