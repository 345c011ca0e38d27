#pragma once
// Shared by the fuzz targets: numbers drawn from the input with the awkward values (NaN,
// infinities, zero, huge and tiny magnitudes) as likely as ordinary ones, and the check that
// stops a run on a broken invariant.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ve::fuzzing {

inline double awkwardDouble(FuzzedDataProvider& in, double typicalMax = 500) {
  constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 0.0,
                                 -0.0,
                                 1e300,
                                 -1e300,
                                 1e-300,
                                 std::numeric_limits<double>::max(),
                                 1e9};
  const int pick = in.ConsumeIntegralInRange(0, 13);
  if (pick < 10) return kSpecial[pick];
  if (pick == 10) return in.ConsumeFloatingPoint<double>();
  return in.ConsumeFloatingPointInRange(-typicalMax / 10, typicalMax);
}

#define VE_FUZZ_CHECK(condition)                                                 \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

}  // namespace ve::fuzzing
