/*
 * Decides how much of a move the bounds refuse and whether a release turns into a fling. The
 * answers depend on nothing but the metrics and values passed in, so one instance can serve many
 * positions. The always-scrollable variant forwards both questions to its parent and changes just
 * the acceptance of drags.
 */
#include "engine/components/scrolling/scroll_physics.h"

#include <algorithm>
#include <cmath>

namespace ve {

double ScrollPhysics::applyBoundaryConditions(const ScrollMetrics& m, double value) const {
  const double pixels = m.pixels;
  // Already at or beyond an edge and moving further out: all of it is refused.
  if (value < pixels && pixels <= m.minScrollExtent) return value - pixels;
  if (m.maxScrollExtent <= pixels && pixels < value) return value - pixels;
  // Crossing an edge: the part beyond it is refused.
  if (value < m.minScrollExtent && m.minScrollExtent < pixels) return value - m.minScrollExtent;
  // With a range of 0 to 100, moving from 90 to 120 refuses 20, so the position lands on 100.
  if (pixels < m.maxScrollExtent && m.maxScrollExtent < value) return value - m.maxScrollExtent;
  // Also reached when a position outside the range moves back: from 120 to 110 with a maximum of
  // 100 nothing is refused.
  return 0;
}

bool ScrollPhysics::shouldAcceptUserOffset(const ScrollMetrics& m) const { return m.maxScrollExtent > m.minScrollExtent; }

std::optional<FrictionSimulation> ScrollPhysics::createBallisticSimulation(const ScrollMetrics& m, double velocity) const {
  if (!std::isfinite(velocity) || std::abs(velocity) < kMinFlingVelocity) return std::nullopt;
  // A fling against the edge it rests on goes nowhere.
  if ((velocity < 0 && m.pixels <= m.minScrollExtent) || (velocity > 0 && m.pixels >= m.maxScrollExtent)) return std::nullopt;
  // Capping keeps the sign: a release at -12000 flings at -8000.
  return FrictionSimulation(m.pixels, std::clamp(velocity, -kMaxFlingVelocity, kMaxFlingVelocity));
}

std::shared_ptr<const ScrollPhysics> ScrollPhysics::clamping() {
  static const auto physics = std::make_shared<const ScrollPhysics>();
  return physics;
}

// A null parent becomes the clamping physics, so the forwarding methods can use parent_ unchecked.
AlwaysScrollableScrollPhysics::AlwaysScrollableScrollPhysics(std::shared_ptr<const ScrollPhysics> parent)
    : parent_(parent ? std::move(parent) : clamping()) {}

double AlwaysScrollableScrollPhysics::applyBoundaryConditions(const ScrollMetrics& m, double value) const {
  return parent_->applyBoundaryConditions(m, value);
}

std::optional<FrictionSimulation> AlwaysScrollableScrollPhysics::createBallisticSimulation(const ScrollMetrics& m,
                                                                                          double velocity) const {
  return parent_->createBallisticSimulation(m, velocity);
}

}  // namespace ve
