/*
 * Follows one press through four flags and fires onTap once it is both won and lifted, in either
 * order. A win before the lift sends onTapDown at once, and the lift then calls acceptGesture()
 * again to finish; a win after the lift sends both callbacks together.
 */
#include "engine/components/gestures/tap_gesture_recognizer.h"

namespace ve {

void TapGestureRecognizer::didAddPointer(const PointerEvent& down) {
  reset();
  active_ = true;
  downAt_ = down.position;
  slop_ = slopFor(down.kind);
}

void TapGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (!active_) return;
  switch (event.phase) {
    case PointerPhase::move:
      if ((event.position - downAt_).distance() > slop_) resolve(GestureDisposition::rejected);
      break;
    case PointerPhase::up:
      lifted_ = true;
      if (won_) acceptGesture(event.pointerId);  // fires the tap
      break;
    case PointerPhase::cancel: resolve(GestureDisposition::rejected); break;
    default: break;
  }
}

void TapGestureRecognizer::acceptGesture(int64_t) {
  if (!active_) return;
  won_ = true;
  if (!sentDown_) {
    sentDown_ = true;
    if (onTapDown) onTapDown(downAt_);
  }
  if (lifted_) {
    // Cleared before onTap runs, so a late rejectGesture() returns early and sends no cancel.
    reset();
    if (onTap) onTap();
  }
}

void TapGestureRecognizer::rejectGesture(int64_t) {
  if (!active_) return;
  // Saved because reset() clears sentDown_.
  const bool started = sentDown_;
  reset();
  if (started && onTapCancel) onTapCancel();
}

void TapGestureRecognizer::reset() {
  active_ = won_ = lifted_ = sentDown_ = false;
}

}  // namespace ve
