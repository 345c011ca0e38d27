/*
 * Rewrites mouse events as a touch sequence, with the contact in progress remembered between
 * calls. A press opens a contact, moves reuse its id, and a release or cancel closes it, so one
 * converter must see the events in the order they happened.
 */
#include "engine/embedding/mouse_as_touch.h"

#include <cstdlib>
#include <cstring>

namespace ve {

bool mouseAsTouchRequested() {
  static const bool requested = [] {
    const char* v = std::getenv("VE_MOUSE_AS_TOUCH");
    // Only the exact text "1" counts; unset, empty or "true" leaves the conversion off.
    return v && std::strcmp(v, "1") == 0;
  }();
  return requested;
}

std::vector<PointerEvent> MouseAsTouch::convert(const PointerEvent& event) {
  if (event.kind != PointerDeviceKind::mouse || event.phase == PointerPhase::scroll) return {event};
  std::vector<PointerEvent> out;
  PointerEvent touch = event;
  touch.kind = PointerDeviceKind::touch;
  switch (event.phase) {
    case PointerPhase::down:
      // A release the platform lost must not leave a contact held forever in the app.
      if (contact_) {
        // Copied from the new press, so the cancel carries that press's position and time but the
        // old contact's id.
        PointerEvent lost = touch;
        lost.phase = PointerPhase::cancel;
        lost.pointerId = *contact_;
        lost.buttons = 0;
        out.push_back(lost);
      }
      contact_ = nextId_++;
      touch.pointerId = *contact_;
      touch.buttons = primaryButton;
      out.push_back(touch);
      return out;
    case PointerPhase::move:
      // Without an open contact there is no id to move, so the event is dropped.
      if (!contact_) return out;
      touch.pointerId = *contact_;
      touch.buttons = primaryButton;
      out.push_back(touch);
      return out;
    case PointerPhase::up:
    case PointerPhase::cancel:
      if (!contact_) return out;
      touch.pointerId = *contact_;
      touch.buttons = 0;
      // Cleared only after the id has been copied into the event, and a second release then finds
      // no contact and yields nothing.
      contact_.reset();
      out.push_back(touch);
      return out;
    case PointerPhase::add:
    case PointerPhase::hover:
    case PointerPhase::remove:
    case PointerPhase::scroll:
      break;
  }
  return out;
}

}  // namespace ve
