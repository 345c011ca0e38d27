/*
 * Turns Win32 pointer, touch, mouse and keyboard messages into PointerEvent and KeyEvent values.
 * Touch and pen go through translatePointerMessage, which keeps nothing between calls and reads
 * the details through the PointerQueries it is given. The mouse goes through MouseInput, which
 * remembers the held buttons, the last position and whether the mouse is inside, and hands window
 * work such as capture back as MouseActions. Mouse messages that Windows makes up from touch are
 * dropped there, so a contact is not reported twice. Keys go through translateKeyMessage, which
 * combines the virtual key, the typed units and the modifier states.
 */
#include "engine/embedding/win32/win32_input.h"

#include <windowsx.h>

#include "engine/text/utf8.h"

namespace ve::win32 {
namespace {

// One wheel notch (WHEEL_DELTA units) scrolls this many physical pixels, as on the other
// platforms' views.
constexpr double kPixelsPerWheelDelta = 120.0 / WHEEL_DELTA;

// A contact's id in the engine: the system's id + 1, keeping 0 for the mouse.
int64_t contactId(UINT32 systemId) { return int64_t(systemId) + 1; }

// A touch has no buttons of its own and counts as the primary one. Pen flags combine, and a pen
// contact without a button flag falls back to primaryButton, so a down or move event does not
// carry 0.
uint32_t pointerButtons(POINTER_FLAGS flags, bool touch) {
  if (touch) return primaryButton;
  uint32_t b = 0;
  if (flags & POINTER_FLAG_FIRSTBUTTON) b |= primaryButton;
  if (flags & POINTER_FLAG_SECONDBUTTON) b |= secondaryButton;
  if (flags & POINTER_FLAG_THIRDBUTTON) b |= middleButton;
  return b ? b : primaryButton;
}

// The early returns leave the message unconsumed and the handle open, for the default processing
// to deal with. Only after a successful read is the handle closed here and the message marked
// consumed.
PointerTranslation translateTouch(WPARAM wparam, LPARAM lparam, POINT origin, const PointerQueries& q,
                                  int64_t time) {
  PointerTranslation out;
  // The low word of wparam is the number of contacts in the message; the array below must hold
  // that many.
  const UINT count = LOWORD(wparam);
  auto handle = reinterpret_cast<HTOUCHINPUT>(lparam);
  if (!q.getTouchInputInfo || count == 0) return out;
  std::vector<TOUCHINPUT> inputs(count);
  if (!q.getTouchInputInfo(handle, count, inputs.data(), sizeof(TOUCHINPUT))) return out;
  for (const TOUCHINPUT& in : inputs) {
    PointerEvent e;
    if (in.dwFlags & TOUCHEVENTF_DOWN) {
      e.phase = PointerPhase::down;
    } else if (in.dwFlags & TOUCHEVENTF_UP) {
      e.phase = PointerPhase::up;
    } else if (in.dwFlags & TOUCHEVENTF_MOVE) {
      e.phase = PointerPhase::move;
    } else {
      // A contact that is merely in range, with none of the three flags, gives no event, but the
      // message as a whole is still consumed.
      continue;
    }
    e.kind = (in.dwFlags & TOUCHEVENTF_PEN) ? PointerDeviceKind::pen : PointerDeviceKind::touch;
    e.pointerId = contactId(in.dwID);
    // Touch points are in hundredths of a physical pixel on the screen.
    e.position = Offset(in.x / 100.0 - origin.x, in.y / 100.0 - origin.y);
    // A lifted contact holds nothing any more, so up carries no buttons.
    e.buttons = e.phase == PointerPhase::up ? 0 : primaryButton;
    e.timeStampMicros = time;
    out.events.push_back(e);
  }
  // A consumed touch message's handle is the window's to close; DefWindowProc closes the others.
  if (q.closeTouchInputHandle) q.closeTouchInputHandle(handle);
  out.consumed = true;
  return out;
}

}  // namespace

const PointerQueries& systemPointerQueries() {
  // The lambda runs once, on the first call; later calls return the same table.
  static const PointerQueries queries = [] {
    PointerQueries q;
    // GetModuleHandleW adds no reference to the module, so there is nothing to free. An entry
    // point that is not found stays null, and the translators test for that before calling.
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      q.getPointerInfo = reinterpret_cast<decltype(q.getPointerInfo)>(
          reinterpret_cast<void*>(GetProcAddress(user32, "GetPointerInfo")));
      q.getTouchInputInfo = reinterpret_cast<decltype(q.getTouchInputInfo)>(
          reinterpret_cast<void*>(GetProcAddress(user32, "GetTouchInputInfo")));
      q.closeTouchInputHandle = reinterpret_cast<decltype(q.closeTouchInputHandle)>(
          reinterpret_cast<void*>(GetProcAddress(user32, "CloseTouchInputHandle")));
    }
    return q;
  }();
  return queries;
}

// Decides two things in turn: whether the message belongs to the engine at all (consumed), and
// then which phase it gives, if any. A consumed message may therefore carry no event.
PointerTranslation translatePointerMessage(UINT message, WPARAM wparam, LPARAM lparam, POINT origin,
                                           const PointerQueries& q, int64_t time) {
  // WM_TOUCH needs its own path because lparam is a handle to a batch of contacts, while a pointer
  // message names one pointer in wparam.
  if (message == WM_TOUCH) return translateTouch(wparam, lparam, origin, q, time);
  switch (message) {
    case WM_POINTERENTER: case WM_POINTERDOWN: case WM_POINTERUPDATE:
    case WM_POINTERUP: case WM_POINTERLEAVE: case WM_POINTERCAPTURECHANGED:
      break;
    default:
      return {};
  }
  PointerTranslation out;
  POINTER_INFO info{};
  // Without the pointer's details its type is unknown, so the message stays unconsumed.
  if (!q.getPointerInfo || !q.getPointerInfo(GET_POINTERID_WPARAM(wparam), &info)) return out;
  PointerDeviceKind kind;
  if (info.pointerType == PT_TOUCH) {
    kind = PointerDeviceKind::touch;
  } else if (info.pointerType == PT_PEN) {
    kind = PointerDeviceKind::pen;
  } else {
    return out;  // the mouse (and touchpads) speak through the mouse messages
  }
  // From here on the message is consumed even if no phase is chosen below, as when a touch comes
  // into range.
  out.consumed = true;
  const bool touch = kind == PointerDeviceKind::touch;
  const bool inContact = info.pointerFlags & POINTER_FLAG_INCONTACT;
  const bool canceled = info.pointerFlags & POINTER_FLAG_CANCELED;

  std::optional<PointerPhase> phase;
  switch (message) {
    case WM_POINTERENTER:
      if (!touch) phase = PointerPhase::add;  // a hovering pen came into range
      break;
    case WM_POINTERLEAVE:
      if (!touch) phase = PointerPhase::remove;
      break;
    case WM_POINTERDOWN:
      phase = PointerPhase::down;
      break;
    case WM_POINTERUPDATE:
      // Cancellation is tested before contact because a cancelled update can still have the
      // in-contact flag set and would otherwise be taken for a move.
      if (canceled) {
        phase = PointerPhase::cancel;
      } else if (inContact) {
        phase = PointerPhase::move;
      } else if (!touch) {
        // A touch that is not in contact has no hover phase and falls through without an event.
        phase = PointerPhase::hover;
      }
      break;
    case WM_POINTERUP:
      phase = canceled ? PointerPhase::cancel : PointerPhase::up;
      break;
    case WM_POINTERCAPTURECHANGED:
      // Another window took the pointer while it was down: the gesture cannot finish here.
      if (inContact) phase = PointerPhase::cancel;
      break;
  }
  if (!phase) return out;
  PointerEvent e;
  e.phase = *phase;
  e.kind = kind;
  e.pointerId = contactId(info.pointerId);
  // The system reports screen pixels, so the client origin is taken off: (130, 95) with the origin
  // at (100, 50) becomes (30, 45).
  e.position = Offset(info.ptPixelLocation.x - origin.x, info.ptPixelLocation.y - origin.y);
  // Other phases carry 0 buttons whatever the flags say; a cancelled update that still has the
  // first-button flag reports none.
  const bool down = e.phase == PointerPhase::down || e.phase == PointerPhase::move;
  e.buttons = down ? pointerButtons(info.pointerFlags, touch) : 0;
  e.timeStampMicros = time;
  out.events.push_back(e);
  return out;
}

// emit copies buttons_ at the moment it is called, so each case must update buttons_ before
// emitting. The flags in actions are only ever set to true here, so the caller has to pass a fresh
// MouseActions for each message.
std::vector<PointerEvent> MouseInput::translate(UINT message, WPARAM wparam, POINT position, uintptr_t extra,
                                                int64_t time, MouseActions* actions) {
  MouseActions ignored;
  if (!actions) actions = &ignored;
  std::vector<PointerEvent> out;
  // pointerId is left at its default, which has to be 0, the id reserved for the mouse.
  auto emit = [&](PointerPhase phase, POINT at) {
    PointerEvent e;
    e.phase = phase;
    e.kind = PointerDeviceKind::mouse;
    e.position = Offset(at.x, at.y);
    e.buttons = buttons_;
    e.timeStampMicros = time;
    out.push_back(e);
  };
  // A move or a press can be the first sign of the mouse, so both call this before emitting their
  // own event; add then comes ahead of the first hover or down.
  auto enter = [&](POINT at) {
    if (inside_) return;
    inside_ = true;
    // Windows drops leave tracking once it has sent WM_MOUSELEAVE, so it must be asked for again
    // on each entry.
    actions->trackLeave = true;
    emit(PointerPhase::add, at);
  };
  auto buttonBit = [&]() -> uint32_t {
    switch (message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONUP: return primaryButton;
      case WM_RBUTTONDOWN: case WM_RBUTTONUP: return secondaryButton;
      case WM_MBUTTONDOWN: case WM_MBUTTONUP: return middleButton;
      default: return 0;
    }
  };

  switch (message) {
    case WM_MOUSEMOVE:
      if (isMouseMessageFromTouch(extra)) return out;
      enter(position);
      last_ = position;
      emit(buttons_ ? PointerPhase::move : PointerPhase::hover, position);
      return out;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: {
      // Tested before enter and before buttons_ changes, so a synthesised press leaves no trace in
      // the state.
      if (isMouseMessageFromTouch(extra)) return out;
      enter(position);
      last_ = position;
      // The buttons held before this press decide the phase. With left held, pressing right gives
      // a move carrying both bits and asks for no second capture.
      const uint32_t before = buttons_;
      buttons_ |= buttonBit();
      // Down is the first button pressed; another button while one is held is a move.
      emit(before ? PointerPhase::move : PointerPhase::down, position);
      if (!before) actions->capture = true;
      return out;
    }
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
      if (isMouseMessageFromTouch(extra)) return out;
      const uint32_t bit = buttonBit();
      // This also swallows the release that follows a lost capture, since WM_CAPTURECHANGED has
      // already cleared buttons_.
      if (!(buttons_ & bit)) return out;  // pressed outside the view
      last_ = position;
      // Cleared before emitting, so the final up carries 0, while letting go of left with right
      // still held gives a move carrying only secondaryButton.
      buttons_ &= ~bit;
      emit(buttons_ ? PointerPhase::move : PointerPhase::up, position);
      if (!buttons_) {
        actions->release = true;
        // Released outside after a drag: the mouse has left the view meanwhile.
        if (!inside_) emit(PointerPhase::remove, position);
      }
      return out;
    }
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: {
      if (isMouseMessageFromTouch(extra)) return out;
      // The delta is signed and need not be a whole notch. WHEEL_DELTA is 120, so the factor is 1:
      // a fine wheel sending 30 scrolls 30 pixels.
      const double delta = GET_WHEEL_DELTA_WPARAM(wparam) * kPixelsPerWheelDelta;
      // The event must be in the list first, because the scroll delta is then filled in through
      // out.back().
      emit(PointerPhase::scroll, position);
      // Wheel away from the user scrolls towards the start; tilt right scrolls to the right.
      out.back().scrollDelta = message == WM_MOUSEWHEEL ? Offset(0, -delta) : Offset(delta, 0);
      return out;
    }
    case WM_MOUSELEAVE:
      if (!inside_) return out;
      // WM_MOUSELEAVE brings no position, so the remove event reuses last_.
      inside_ = false;
      // While a button is held the view keeps the mouse (capture); it leaves on release.
      if (!buttons_) emit(PointerPhase::remove, last_);
      return out;
    case WM_CAPTURECHANGED:
      if (!buttons_) return out;  // our own release after the last button
      // Cleared before emitting, so cancel carries no buttons and the late button-up finds no
      // matching press.
      buttons_ = 0;
      emit(PointerPhase::cancel, last_);
      return out;
    default:
      return out;
  }
}

uint32_t modifierBits(const ModifierKeys& k) {
  uint32_t m = 0;
  if (k.shift) m |= shiftModifier;
  if (k.control) m |= controlModifier;
  if (k.alt) m |= altModifier;
  if (k.meta) m |= metaModifier;
  return m;
}

// GetKeyState answers for the moment of the message last taken from this thread's queue, not for
// the keyboard right now, so call this while handling the key message. The Windows key has no code
// covering both sides, hence the two tests.
ModifierKeys currentModifierKeys() {
  // The high bit means the key is down; the low bit is the toggle state and is masked out.
  auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  ModifierKeys k;
  k.shift = down(VK_SHIFT);
  k.control = down(VK_CONTROL);
  k.alt = down(VK_MENU);
  k.meta = down(VK_LWIN) || down(VK_RWIN);
  return k;
}

// Keys without an entry give other, and only those get a character in translateKeyMessage. Adding
// an entry for a key that types text therefore takes its text away.
LogicalKey logicalKeyFor(WPARAM vk) {
  switch (vk) {
    case VK_ESCAPE: return LogicalKey::escape;
    case VK_RETURN: return LogicalKey::enter;
    case VK_SPACE: return LogicalKey::space;
    case VK_TAB: return LogicalKey::tab;
    case VK_BACK: return LogicalKey::backspace;
    case VK_DELETE: return LogicalKey::del;
    case VK_LEFT: return LogicalKey::arrowLeft;
    case VK_RIGHT: return LogicalKey::arrowRight;
    case VK_UP: return LogicalKey::arrowUp;
    case VK_DOWN: return LogicalKey::arrowDown;
    case VK_HOME: return LogicalKey::home;
    case VK_END: return LogicalKey::end;
    case VK_PRIOR: return LogicalKey::pageUp;
    case VK_NEXT: return LogicalKey::pageDown;
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return LogicalKey::shift;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return LogicalKey::control;
    case VK_MENU: case VK_LMENU: case VK_RMENU: return LogicalKey::alt;
    case VK_LWIN: case VK_RWIN: return LogicalKey::meta;
    case VK_F1: return LogicalKey::f1;
    case VK_F5: return LogicalKey::f5;
    case VK_F10: return LogicalKey::f10;
    default: return LogicalKey::other;
  }
}

std::optional<KeyEvent> translateKeyMessage(UINT message, WPARAM vk, LPARAM lparam, const ModifierKeys& modifiers,
                                            const std::u16string& characters, int64_t time) {
  KeyEvent k;
  switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      // Bit 30: the key was already down, so this is auto-repeat.
      k.phase = (lparam & (LPARAM(1) << 30)) ? KeyPhase::repeat : KeyPhase::down;
      break;
    case WM_KEYUP: case WM_SYSKEYUP:
      k.phase = KeyPhase::up;
      break;
    default:
      return std::nullopt;
  }
  k.key = logicalKeyFor(vk);
  // Named keys and releases carry no text: space arrives as LogicalKey::space with an empty
  // character, even though the system typed " ".
  if (k.key == LogicalKey::other && k.phase != KeyPhase::up) {
    k.character = printableUtf8(characters);
    // With Ctrl the system types a control character (Ctrl+S is 0x13), which is no text; a
    // shortcut still needs to know the letter or digit on the key.
    if (k.character.empty() && (modifiers.control || modifiers.alt)) {
      // Letter codes equal the capital ASCII letters whether or not Shift is held, so Ctrl+C
      // (0x43) gives "c". Shift shows up only in the modifiers.
      if (vk >= 'A' && vk <= 'Z') k.character = std::string(1, char(vk - 'A' + 'a'));
      // Digit codes equal the ASCII digits. A key in neither range, such as F4 with Alt, keeps an
      // empty character.
      if (vk >= '0' && vk <= '9') k.character = std::string(1, char(vk));
    }
  }
  k.modifiers = modifierBits(modifiers);
  k.timeStampMicros = time;
  return k;
}

// A broken surrogate discards the whole text, including what was already converted, while a
// control character is merely skipped and the rest is kept.
std::string printableUtf8(const std::u16string& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return {};
      // For D83D DE00: 0x3D shifted left by 10 is 0xF400, plus 0x10000 is 0x1F400, plus 0x200
      // gives U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      // A high surrogate takes its low half along above, so a low one met here has no partner.
      return {};
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;  // control characters are keys, not text
    encodeUtf8(c, out);
  }
  return out;
}

}  // namespace ve::win32
