/*
 * Keeps densities within VisualDensity's range, both when made by of() and when blended by lerp(),
 * which ends in of().
 */
#include "engine/material/visual_density.h"

#include <algorithm>
#include <cmath>

namespace ve {
namespace {

double clampStep(double v) {
  // std::clamp would pass NaN through, since its comparisons with NaN are false.
  return std::isnan(v) ? 0.0 : std::clamp(v, VisualDensity::kMinimum, VisualDensity::kMaximum);
}

}  // namespace

VisualDensity VisualDensity::of(double horizontal, double vertical) {
  return {clampStep(horizontal), clampStep(vertical)};
}

VisualDensity VisualDensity::lerp(const VisualDensity& a, const VisualDensity& b, double t) {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  return of(a.horizontal + (b.horizontal - a.horizontal) * t, a.vertical + (b.vertical - a.vertical) * t);
}

}  // namespace ve
