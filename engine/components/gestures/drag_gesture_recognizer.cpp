/*
 * Turns one pointer's events into the start, updates and end of a drag along one axis. A drag
 * starts once two things hold, in either order: the arena has given it the pointer and the net
 * movement has passed the slop. handleEvent() checks this on each move and acceptGesture() on the
 * win, and both then go through start().
 */
#include "engine/components/gestures/drag_gesture_recognizer.h"

#include <cmath>

namespace ve {

void DragGestureRecognizer::didAddPointer(const PointerEvent& down) {
  state_ = State::possible;
  won_ = false;
  downAt_ = last_ = down.position;
  pending_ = 0;
  velocity_ = 0;
  lastTime_ = down.timeStampMicros;
  slop_ = slopFor(down.kind);
}

void DragGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (state_ == State::ready) return;
  switch (event.phase) {
    case PointerPhase::move: {
      const double delta = along(event.position - last_);
      const int64_t dt = event.timeStampMicros - lastTime_;
      // Events that share a timestamp keep the previous velocity instead of dividing by zero; 5
      // pixels in 10000 microseconds give 500 pixels per second.
      if (dt > 0) velocity_ = delta / (double(dt) / 1e6);
      lastTime_ = event.timeStampMicros;
      last_ = event.position;
      if (state_ == State::accepted) {
        if (onUpdate) onUpdate({event.position, delta});
      } else {
        pending_ += delta;
        if (std::abs(pending_) > slop_) {
          if (won_) {
            start();
          } else {
            // In a closed arena this calls acceptGesture() before it returns, which finds the slop
            // passed and starts the drag.
            resolve(GestureDisposition::accepted);
          }
        }
      }
      break;
    }
    case PointerPhase::up: {
      const bool wasDragging = state_ == State::accepted;
      state_ = State::ready;
      if (wasDragging) {
        if (onEnd) onEnd(velocity_);
      } else {
        resolve(GestureDisposition::rejected);
      }
      break;
    }
    case PointerPhase::cancel: {
      const bool wasDragging = state_ == State::accepted;
      state_ = State::ready;
      resolve(GestureDisposition::rejected);
      if (wasDragging && onCancel) onCancel();
      break;
    }
    default: break;
  }
}

void DragGestureRecognizer::acceptGesture(int64_t) {
  if (state_ != State::possible) return;
  won_ = true;
  // A sole member can win before it has moved at all; the drag then waits for handleEvent() to see
  // the slop passed.
  if (std::abs(pending_) > slop_) start();
}

void DragGestureRecognizer::start() {
  state_ = State::accepted;
  if (onStart) onStart(downAt_);
  // What moved beyond the slop before the start is delivered at once.
  const double beyond = pending_ - std::copysign(slop_, pending_);
  // With a slop of 18, a pending movement of -25 has left -7 to deliver.
  pending_ = 0;
  if (beyond != 0 && onUpdate) onUpdate({last_, beyond});
}

void DragGestureRecognizer::rejectGesture(int64_t) {
  if (state_ == State::possible) state_ = State::ready;
}

}  // namespace ve
