/*
 * Evaluates the friction curve directly from the elapsed time, so skipped frames do not alter
 * later positions.
 */
#include "engine/components/scrolling/scroll_simulation.h"

#include <algorithm>
#include <cmath>

namespace ve {

// An unusable drag falls back to 0.135: the logarithm must be finite and nonzero, as x and finalX
// divide by it.
FrictionSimulation::FrictionSimulation(double position, double velocity, double drag, double tolerance)
    : x0_(position),
      v0_(std::isfinite(velocity) ? velocity : 0),
      drag_(drag > 0 && drag < 1 ? drag : 0.135),
      logDrag_(std::log(drag_)),
      tolerance_(std::max(tolerance, 1e-6)) {}

double FrictionSimulation::x(double seconds) const { return x0_ + v0_ * (std::pow(drag_, seconds) - 1) / logDrag_; }
double FrictionSimulation::dx(double seconds) const { return v0_ * std::pow(drag_, seconds); }
bool FrictionSimulation::isDone(double seconds) const { return std::abs(dx(seconds)) < tolerance_; }
// The limit as d^t nears 0: 1000 pixels/second from 0 gives about 499.
double FrictionSimulation::finalX() const { return x0_ - v0_ / logDrag_; }

}  // namespace ve
