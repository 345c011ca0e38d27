#pragma once
// The X mouse and XInput 2 touches in the engine's terms: pure translations over X's numbers,
// so this header needs no X header. Positions are window pixels, times X's milliseconds.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/input_event.h"

namespace ve {

// The mouse's buttons held, and the pointer events of its buttons and wheel.
class X11Mouse {
 public:
  uint32_t buttons() const { return buttons_; }
  // A button press or release (X's button numbers: 1 to 3 the buttons, 4 to 7 the wheels). A
  // wheel notch scrolls by one press; buttons beyond give nothing.
  std::optional<PointerEvent> button(bool press, unsigned int button, double x, double y, unsigned long timeMs);
  // The mouse at (x, y) with the buttons held.
  PointerEvent at(PointerPhase phase, double x, double y, unsigned long timeMs) const;

 private:
  uint32_t buttons_ = 0;
};

// The touch contacts followed, by XInput's touch id, each a pointer of its own.
class X11Touches {
 public:
  // At most this many contacts are followed: a new one beyond them cancels the oldest, whose
  // end never came.
  static constexpr size_t kMaxTracked = 20;
  // A contact's down, move or up; nothing for one that began before this window saw it.
  std::vector<PointerEvent> touch(PointerPhase phase, uint32_t touchId, double x, double y, unsigned long timeMs);

 private:
  struct Tracked {
    int64_t pointerId = 0;
    Offset position;
  };
  std::map<uint32_t, Tracked> tracked_;
  int64_t nextPointerId_ = 1;  // the mouse is pointer 0
};

}  // namespace ve
