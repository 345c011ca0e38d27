#pragma once
// How a scroll position responds to the user: where its bounds hold, whether a drag may move
// it at all, and how a fling carries on. The base is the desktop's standard: the position is
// clamped at both ends (no overscroll, nothing springs back), and a fling slows by friction.
//
// Physics are immutable and shared (std::shared_ptr<const ScrollPhysics>).
#include <memory>
#include <optional>

#include "engine/components/scrolling/scroll_simulation.h"
#include "engine/rendering/viewport_offset.h"

namespace ve {

class ScrollPhysics {
 public:
  virtual ~ScrollPhysics() = default;

  // Flings slower than this end the scroll at once; faster ones are capped (pixels/second).
  static constexpr double kMinFlingVelocity = 50;
  static constexpr double kMaxFlingVelocity = 8000;

  // The part of moving to `value` that the bounds refuse: 0 when it lies within them. The
  // position moves to `value` less this and reports it as overscroll.
  virtual double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const;
  // Whether a drag may move the position (by default only when the content overflows).
  virtual bool shouldAcceptUserOffset(const ScrollMetrics& metrics) const;
  // The motion after a release at `velocity` (towards the end when positive), or none.
  virtual std::optional<FrictionSimulation> createBallisticSimulation(const ScrollMetrics& metrics, double velocity) const;

  static std::shared_ptr<const ScrollPhysics> clamping();
};

// The same as `parent`, except that a drag is always accepted, even when the content fits:
// the list can be pulled (for pull-to-refresh) and reports the pull as overscroll.
class AlwaysScrollableScrollPhysics final : public ScrollPhysics {
 public:
  explicit AlwaysScrollableScrollPhysics(std::shared_ptr<const ScrollPhysics> parent);
  double applyBoundaryConditions(const ScrollMetrics& metrics, double value) const override;
  bool shouldAcceptUserOffset(const ScrollMetrics&) const override { return true; }
  std::optional<FrictionSimulation> createBallisticSimulation(const ScrollMetrics& metrics, double velocity) const override;

 private:
  std::shared_ptr<const ScrollPhysics> parent_;
};

}  // namespace ve
