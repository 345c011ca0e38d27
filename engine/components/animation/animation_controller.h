#pragma once
// Drives a value between 0 and 1 over time, frame by frame: forward() runs it to 1 over the
// duration, reverse() back to 0 over the reverse duration (the duration when none is given).
// A run that starts part-way takes the matching part of its duration. A duration of 0 (or
// less) jumps to the end at once, in the call, without waiting for a frame.
//
// value() is a listenable (listeners hear every change); status() tells which way it runs:
// dismissed at 0, completed at 1, forward or reverse while it runs. Status listeners hear each
// change of status once. Time comes from the frame scheduler, so tests drive it with the fake
// clock, frame by frame.
#include <optional>

#include "engine/base/change_notifier.h"
#include "engine/base/observable_value.h"
#include "engine/components/animation/ticker.h"

namespace ve {

enum class AnimationStatus { dismissed, forward, reverse, completed };

class AnimationController final : public ChangeNotifier, public ValueListenable<double> {
 public:
  AnimationController(std::weak_ptr<FrameScheduler> scheduler, Duration duration,
                      std::optional<Duration> reverseDuration = std::nullopt, double initialValue = 0);
  AnimationController(const AnimationController&) = delete;
  AnimationController& operator=(const AnimationController&) = delete;

  double value() const override { return value_; }
  // Stops any run and sets the value (clamped to [0, 1]; NaN counts as 0).
  void setValue(double value);
  ValueListenable<AnimationStatus>& status() { return status_; }
  AnimationStatus currentStatus() const { return status_.get(); }
  bool isAnimating() const { return ticker_.isActive(); }
  Duration duration() const { return duration_; }
  void setDuration(Duration d) { duration_ = d; }
  std::optional<Duration> reverseDuration() const { return reverseDuration_; }
  void setReverseDuration(std::optional<Duration> d) { reverseDuration_ = d; }

  // Runs to 1 (from `from` when given).
  void forward(std::optional<double> from = std::nullopt);
  // Runs to 0 (from `from` when given).
  void reverse(std::optional<double> from = std::nullopt);
  // Stops where it is; the status stays what it was.
  void stop() { ticker_.stop(); }

  [[nodiscard]] ListenerId addListener(std::function<void()> listener) override {
    return ChangeNotifier::addListener(std::move(listener));
  }
  void removeListener(ListenerId id) override { ChangeNotifier::removeListener(id); }

 private:
  void runTo(double target, Duration fullDuration, AnimationStatus running);
  void onTick(Duration elapsed);
  void applyValue(double v);
  void settleStatus();

  Duration duration_;
  std::optional<Duration> reverseDuration_;
  double value_ = 0;
  ObservableValue<AnimationStatus> status_{AnimationStatus::dismissed};
  // The run in progress.
  double from_ = 0, to_ = 0;
  Duration runDuration_{};
  Ticker ticker_;
};

}  // namespace ve
