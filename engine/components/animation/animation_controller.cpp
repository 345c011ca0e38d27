/*
 * Moves a value between 0 and 1 by linear interpolation over ticker frames. Both directions go
 * through runTo(), which fixes the start, target and scaled duration of a run. Each tick then
 * works out the value from the elapsed time alone, so uneven frames add up no error. Changes reach
 * listeners through applyValue(), and settleStatus() sets the resting status once the final value
 * is in place.
 */
#include "engine/components/animation/animation_controller.h"

#include <algorithm>
#include <cmath>

namespace ve {

namespace {
// NaN compares false with both bounds, so std::clamp would hand it back unchanged.
double clampUnit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

AnimationController::AnimationController(std::weak_ptr<FrameScheduler> scheduler, Duration duration,
                                         std::optional<Duration> reverseDuration, double initialValue)
    : duration_(duration),
      reverseDuration_(reverseDuration),
      value_(clampUnit(initialValue)),
      ticker_(std::move(scheduler), [this](Duration elapsed) { onTick(elapsed); }) {
  settleStatus();
}

void AnimationController::setValue(double value) {
  ticker_.stop();
  applyValue(clampUnit(value));
  settleStatus();
}

void AnimationController::forward(std::optional<double> from) {
  if (from) applyValue(clampUnit(*from));
  runTo(1.0, duration_, AnimationStatus::forward);
}

void AnimationController::reverse(std::optional<double> from) {
  if (from) applyValue(clampUnit(*from));
  runTo(0.0, reverseDuration_.value_or(duration_), AnimationStatus::reverse);
}

void AnimationController::runTo(double target, Duration fullDuration, AnimationStatus running) {
  ticker_.stop();
  // Part of the way takes that part of the time.
  const double remaining = std::abs(target - value_);
  // With a 100 ms duration, a run from 0.5 to 1 gets 50 ms.
  const auto scaled = Duration(int64_t(std::llround(double(fullDuration.count()) * remaining)));
  if (scaled <= Duration::zero() || remaining == 0) {
    applyValue(target);
    settleStatus();
    return;
  }
  from_ = value_;
  to_ = target;
  runDuration_ = scaled;
  status_.set(running);
  ticker_.start();
}

void AnimationController::onTick(Duration elapsed) {
  const double t = std::min(1.0, double(elapsed.count()) / double(runDuration_.count()));
  if (t >= 1.0) {
    // Stopped first, so listeners told of the last value already see isAnimating() as false.
    ticker_.stop();
    applyValue(to_);
    settleStatus();
    return;
  }
  applyValue(from_ + (to_ - from_) * t);
}

void AnimationController::applyValue(double v) {
  if (v == value_) return;
  value_ = v;
  notifyListeners();
}

// Strictly between the ends, forward or reverse is kept and any other status becomes forward, as
// when setValue(0.5) follows dismissed.
void AnimationController::settleStatus() {
  if (value_ >= 1.0) {
    status_.set(AnimationStatus::completed);
  } else if (value_ <= 0.0) {
    status_.set(AnimationStatus::dismissed);
  } else if (status_.get() != AnimationStatus::forward && status_.get() != AnimationStatus::reverse) {
    status_.set(AnimationStatus::forward);
  }
}

}  // namespace ve
