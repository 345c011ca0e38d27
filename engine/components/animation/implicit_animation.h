#pragma once
// The base of implicit animations: a value that, whenever it is given a new target, moves
// there from wherever it is now, over a duration and along a curve. A state keeps one and
// calls animateTo() from didUpdateComponent(); it reads value() when it builds and listens to
// the animation to rebuild or repaint on every frame of a run.
//
// A target equal to the one it is heading for changes nothing; a new target part-way through
// a run starts a fresh run from the value shown at that moment, so the motion never jumps.
#include <functional>
#include <memory>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/animation/tween.h"

namespace ve {

template <class T>
class ImplicitAnimation {
 public:
  ImplicitAnimation(std::weak_ptr<FrameScheduler> scheduler, T initial, Duration duration,
                    const Curve& curve = curves::linear())
      : controller_(std::move(scheduler), duration, std::nullopt, 1.0), tween_{initial, initial}, curve_(&curve) {}

  T value() const { return tween_.transform(controller_.value(), *curve_); }
  const T& target() const { return tween_.end; }
  AnimationController& animation() { return controller_; }

  void setDuration(Duration d) { controller_.setDuration(d); }
  void setCurve(const Curve& curve) { curve_ = &curve; }

  void animateTo(const T& target) {
    if (target == tween_.end) return;
    tween_ = Tween<T>{value(), target};
    controller_.forward(0.0);
  }
  // Shows `target` at once, ending any run.
  void jumpTo(const T& target) {
    tween_ = Tween<T>{target, target};
    controller_.setValue(1.0);
  }

 private:
  AnimationController controller_;
  Tween<T> tween_;
  const Curve* curve_;
};

}  // namespace ve
