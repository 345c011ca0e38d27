#pragma once
// Lets a machine without a touch screen try touch gestures with the mouse: with the variable
// VE_MOUSE_AS_TOUCH=1 in the environment, the engine hands every press of a mouse button, the
// moves while it is held and its release to the app as one touch contact, each press a new
// contact with its own pointer id. A finger does not hover, so the mouse's comings, goings and
// hovering are dropped; the wheel stays a mouse wheel. Touch and pen input pass unchanged.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/input_event.h"

namespace ve {

// Whether the environment asks for it (VE_MOUSE_AS_TOUCH set to 1), read once per process.
bool mouseAsTouchRequested();

class MouseAsTouch {
 public:
  // Contacts made from the mouse are numbered from here, far above any platform's own ids.
  static constexpr int64_t kFirstPointerId = int64_t(1) << 40;

  // The events the app should see instead of `event` (none, one, or for a press that came
  // while the last one had not been released, a cancel of that one and the new press).
  std::vector<PointerEvent> convert(const PointerEvent& event);

 private:
  std::optional<int64_t> contact_;  // the pointer id of the press in progress
  int64_t nextId_ = kFirstPointerId;
};

}  // namespace ve
