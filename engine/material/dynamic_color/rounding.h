#pragma once
#include <cmath>

namespace ve::dynamic_color {

// The nearest integer with halves rounded upwards (-2.5 gives -2), the rounding the published
// colour algorithm is defined with. floor(x + 0.5) would be wrong for the double just below
// 0.5, where the addition itself rounds up.
inline double roundHalfUp(double x) {
  const double down = std::floor(x);
  return x - down >= 0.5 ? down + 1 : down;
}

}  // namespace ve::dynamic_color
