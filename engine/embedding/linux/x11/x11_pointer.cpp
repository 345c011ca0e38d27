#include "engine/embedding/linux/x11/x11_pointer.h"

#include <algorithm>

#include "engine/embedding/linux/x11/x11_keyboard.h"

#include <X11/X.h>

namespace ve {
namespace {

// One wheel notch scrolls as far as on Windows, where a notch is 120 units of delta.
constexpr double kWheelNotchPixels = 120.0;

}  // namespace

std::optional<PointerEvent> X11Mouse::button(bool press, unsigned int button, double x, double y,
                                             unsigned long timeMs) {
  // Wheels are buttons 4 to 7: one press a notch (the release says nothing more).
  if (button >= 4 && button <= 7) {
    if (!press) return std::nullopt;
    PointerEvent p = at(PointerPhase::scroll, x, y, timeMs);
    // Up (4) and left (6) scroll towards the start.
    p.scrollDelta = button <= 5 ? Offset(0, button == 4 ? -kWheelNotchPixels : kWheelNotchPixels)
                                : Offset(button == 6 ? -kWheelNotchPixels : kWheelNotchPixels, 0);
    return p;
  }
  const uint32_t bit = button == Button1 ? primaryButton
                       : button == Button2 ? middleButton
                       : button == Button3 ? secondaryButton
                                           : 0;
  if (!bit) return std::nullopt;
  const uint32_t before = buttons_;
  buttons_ = press ? buttons_ | bit : buttons_ & ~bit;
  // Down is the first button pressed, up the last released; others are moves.
  const PointerPhase phase = !before && buttons_  ? PointerPhase::down
                             : before && !buttons_ ? PointerPhase::up
                                                   : PointerPhase::move;
  return at(phase, x, y, timeMs);
}

PointerEvent X11Mouse::at(PointerPhase phase, double x, double y, unsigned long timeMs) const {
  PointerEvent p;
  p.phase = phase;
  p.position = Offset(x, y);
  p.buttons = buttons_;
  p.timeStampMicros = x11Micros(timeMs);
  return p;
}

std::vector<PointerEvent> X11Touches::touch(PointerPhase phase, uint32_t touchId, double x, double y,
                                            unsigned long timeMs) {
  std::vector<PointerEvent> events;
  auto it = tracked_.find(touchId);
  if (it == tracked_.end()) {
    if (phase != PointerPhase::down) return events;  // a contact that began before this window saw it
    if (tracked_.size() >= kMaxTracked) {
      // The oldest contact has the lowest pointer id.
      const auto oldest = std::min_element(tracked_.begin(), tracked_.end(), [](const auto& a, const auto& b) {
        return a.second.pointerId < b.second.pointerId;
      });
      PointerEvent cancel;
      cancel.kind = PointerDeviceKind::touch;
      cancel.pointerId = oldest->second.pointerId;
      cancel.phase = PointerPhase::cancel;
      cancel.position = oldest->second.position;
      cancel.timeStampMicros = x11Micros(timeMs);
      tracked_.erase(oldest);
      events.push_back(cancel);
    }
    it = tracked_.emplace(touchId, Tracked{nextPointerId_++, {}}).first;
  }
  it->second.position = Offset(x, y);
  PointerEvent p;
  p.kind = PointerDeviceKind::touch;
  p.pointerId = it->second.pointerId;
  p.phase = phase;
  p.position = Offset(x, y);
  p.buttons = phase == PointerPhase::up ? 0 : primaryButton;
  p.timeStampMicros = x11Micros(timeMs);
  if (phase == PointerPhase::up) tracked_.erase(it);
  events.push_back(p);
  return events;
}

}  // namespace ve
