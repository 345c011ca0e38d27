/*
 * Ties a recognizer to one pointer's events and to that pointer's arena. addPointer() sets up
 * both, route() passes the events to the subclass, and the up or cancel event ends the tracking.
 * Arena membership is recorded separately from tracking, because an arena can outlast the lift
 * when it is held.
 */
#include "engine/components/gestures/gesture_recognizer.h"

namespace ve {

double slopFor(PointerDeviceKind kind) { return kind == PointerDeviceKind::touch ? kTouchSlop : kPrecisePointerSlop; }

OneSequenceGestureRecognizer::~OneSequenceGestureRecognizer() {
  if (joined_) services_.arena.leave(tracked_, *this);
  if (tracking_) services_.router.removeRoute(tracked_, routeId_);
}

void OneSequenceGestureRecognizer::addPointer(const PointerEvent& down) {
  // While one pointer is followed, further ones are ignored.
  if (!isSupported(down.kind) || tracking_) return;
  tracking_ = true;
  tracked_ = down.pointerId;
  routeId_ = services_.router.addRoute(down.pointerId, [this](const PointerEvent& e) { route(e); });
  services_.arena.add(down.pointerId, *this);
  joined_ = true;
  didAddPointer(down);
}

void OneSequenceGestureRecognizer::route(const PointerEvent& event) {
  handleEvent(event);
  // The subclass sees the last event while still tracking, and may itself have stopped tracking
  // during that call.
  if ((event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) && isTracking(event.pointerId))
    stopTrackingPointer(event.pointerId);
}

void OneSequenceGestureRecognizer::resolve(GestureDisposition disposition) {
  if (joined_) services_.arena.resolve(tracked_, *this, disposition);
}

void OneSequenceGestureRecognizer::stopTrackingPointer(int64_t pointer) {
  if (!isTracking(pointer)) return;
  tracking_ = false;
  services_.router.removeRoute(pointer, routeId_);
  didStopTrackingLastPointer(pointer);
}

}  // namespace ve
