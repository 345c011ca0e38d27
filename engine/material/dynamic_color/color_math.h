#pragma once
// The small numeric steps the colour algorithm's files share.
#include "engine/material/dynamic_color/color_space.h"

namespace ve::dynamic_color {

// The 3 x 3 matrix m applied to the column v.
inline Vec3 times(const double (&m)[3][3], const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

inline double signum(double x) { return x < 0 ? -1.0 : x == 0 ? 0.0 : 1.0; }

// a at t = 0 to b at t = 1.
inline double mix(double a, double b, double t) { return (1.0 - t) * a + t * b; }

}  // namespace ve::dynamic_color
