/*
 * Settles a long press from two conditions that may come in either order: the delay has passed
 * (recognized_) and the pointer has been won (won_). Whichever of deadlineReached() and
 * acceptGesture() completes the pair runs onLongPress. handleEvent() ends the attempt by clearing
 * active_, which turns later timer and event calls into no-ops.
 */
#include "engine/components/gestures/long_press_gesture_recognizer.h"

namespace ve {

void LongPressGestureRecognizer::didAddPointer(const PointerEvent& down) {
  active_ = true;
  won_ = recognized_ = false;
  downAt_ = down.position;
  slop_ = slopFor(down.kind);
  // The timer dies with this recognizer (its handle cancels), so `this` stays valid in it.
  timer_ = loop_.startTimer(delay_, [this] { deadlineReached(); });
}

void LongPressGestureRecognizer::deadlineReached() {
  if (!active_) return;
  recognized_ = true;
  // An early win only set won_, so the callback has to run here.
  if (won_) {
    if (onLongPress) onLongPress(downAt_);
  } else {
    resolve(GestureDisposition::accepted);  // acceptGesture() fires it
  }
}

void LongPressGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (!active_) return;
  switch (event.phase) {
    case PointerPhase::move:
      // Once recognized, the pointer may wander freely; a distance equal to the slop still counts
      // as held.
      if (!recognized_ && (event.position - downAt_).distance() > slop_) {
        timer_.cancel();
        active_ = false;
        resolve(GestureDisposition::rejected);
      }
      break;
    case PointerPhase::up:
      timer_.cancel();
      active_ = false;
      if (recognized_) {
        if (onLongPressUp) onLongPressUp();
      } else {
        resolve(GestureDisposition::rejected);
      }
      break;
    case PointerPhase::cancel:
      timer_.cancel();
      active_ = false;
      resolve(GestureDisposition::rejected);
      break;
    default: break;
  }
}

void LongPressGestureRecognizer::acceptGesture(int64_t) {
  won_ = true;
  if (recognized_ && active_ && onLongPress) onLongPress(downAt_);
}

void LongPressGestureRecognizer::rejectGesture(int64_t) {
  timer_.cancel();
  active_ = false;
}

}  // namespace ve
