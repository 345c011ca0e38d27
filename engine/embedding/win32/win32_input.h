#pragma once
// Translation of Win32 input messages into the engine's pointer and key events. Nothing here
// touches a window: the system queries it needs (pointer and touch details, key states) come
// in through parameters, so every message can be fed synthetically.
//
// Positions are physical pixels relative to the view's client area. Pointer ids: the mouse is
// always 0; a touch or pen contact gets its system pointer id + 1, so no contact shares the
// mouse's id and each stays stable from down to up.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/input_event.h"

namespace ve::win32 {

// The system calls behind WM_POINTER* and WM_TOUCH; tests substitute their own.
struct PointerQueries {
  BOOL(WINAPI* getPointerInfo)(UINT32 pointerId, POINTER_INFO* info) = nullptr;
  BOOL(WINAPI* getTouchInputInfo)(HTOUCHINPUT input, UINT count, TOUCHINPUT* inputs, int size) = nullptr;
  BOOL(WINAPI* closeTouchInputHandle)(HTOUCHINPUT input) = nullptr;
};
// The real calls, looked up in user32 at run time (systems before Windows 8 have none of them,
// and then the touch and pointer messages never arrive either).
const PointerQueries& systemPointerQueries();

// Mouse messages that Windows synthesises from touch or pen input carry this signature in
// GetMessageExtraInfo(); the touch itself arrives as WM_POINTER or WM_TOUCH.
inline constexpr uintptr_t kPenOrTouchSignatureMask = 0xFFFFFF00;
inline constexpr uintptr_t kPenOrTouchSignature = 0xFF515700;
inline bool isMouseMessageFromTouch(uintptr_t messageExtraInfo) {
  return (messageExtraInfo & kPenOrTouchSignatureMask) == kPenOrTouchSignature;
}

// The result of a pointer-type message: the events it produced, and whether the view consumed
// it (a consumed WM_POINTER message produces no mouse messages afterwards).
struct PointerTranslation {
  std::vector<PointerEvent> events;
  bool consumed = false;
};

// WM_POINTERENTER/DOWN/UPDATE/UP/LEAVE/CAPTURECHANGED and WM_TOUCH. Touch and pen become
// events of their kind; pointers of mouse type are left to the mouse messages (not consumed).
// `clientOrigin` is the client area's top-left in screen coordinates.
PointerTranslation translatePointerMessage(UINT message, WPARAM wparam, LPARAM lparam, POINT clientOrigin,
                                           const PointerQueries& queries, int64_t timeStampMicros);

// What the view must do with the mouse besides delivering events.
struct MouseActions {
  bool capture = false;      // SetCapture: the first button went down
  bool release = false;      // ReleaseCapture: the last button went up
  bool trackLeave = false;   // TrackMouseEvent(TME_LEAVE): the mouse just entered
};

// The mouse as the view has seen it: entered or not, which buttons are down.
class MouseInput {
 public:
  // WM_MOUSEMOVE, WM_[LRM]BUTTON(DOWN|UP), WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_MOUSELEAVE and
  // WM_CAPTURECHANGED. `position` is the message's point in client coordinates (wheel messages
  // carry screen coordinates: the caller converts them). Messages synthesised from touch
  // (see isMouseMessageFromTouch) produce nothing.
  std::vector<PointerEvent> translate(UINT message, WPARAM wparam, POINT position, uintptr_t messageExtraInfo,
                                      int64_t timeStampMicros, MouseActions* actions);
  uint32_t buttons() const { return buttons_; }
  bool inside() const { return inside_; }

 private:
  bool inside_ = false;
  uint32_t buttons_ = 0;
  POINT last_{0, 0};
};

// Modifier bits for a key event from the states of the modifier keys.
struct ModifierKeys {
  bool shift = false, control = false, alt = false, meta = false;
};
uint32_t modifierBits(const ModifierKeys& keys);
// The current states, from GetKeyState.
ModifierKeys currentModifierKeys();

LogicalKey logicalKeyFor(WPARAM virtualKey);

// WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP. `characters` are the UTF-16 units of the
// WM_CHAR messages that the key produced (the caller takes them from the queue); they become the
// event's character when the key has no logical name and they are printable.
std::optional<KeyEvent> translateKeyMessage(UINT message, WPARAM virtualKey, LPARAM lparam, const ModifierKeys& modifiers,
                                            const std::u16string& characters, int64_t timeStampMicros);

// Printable text of UTF-16 units as UTF-8; control characters and broken surrogates give "".
std::string printableUtf8(const std::u16string& units);

}  // namespace ve::win32
