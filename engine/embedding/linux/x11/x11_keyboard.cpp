/*
 * Turns X key presses and releases into key events and remembers, between calls, which keys are
 * down. X11Keys::key looks up the logical key of the keysym, tells a first press from a repeat by
 * the held keys, and settles the modifiers as they stand after the key. The lookups around it are
 * pure; only the held keys and the last modifiers persist. Events must therefore be passed in the
 * order they came, and releaseAll ends the sequence when releases will no longer arrive.
 */
#include "engine/embedding/linux/x11/x11_keyboard.h"

#include "engine/text/utf8.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace ve {
namespace {

// The code point a keysym stands for, 0 for none.
uint32_t codePointOfKeysym(unsigned long k) {
  // Latin-1 keysyms are their code points; 0x7f and the C1 range are not keysyms of text.
  if ((k >= 0x20 && k <= 0x7e) || (k >= 0xa0 && k <= 0xff)) return uint32_t(k);
  // Unicode keysyms carry the code point in their low 24 bits.
  if ((k & 0xff000000UL) == 0x01000000UL) {
    // 24 bits reach 0xffffff, beyond the last code point 0x10ffff, so the range is checked along
    // with controls and surrogates. 0x01000436 gives 0x436; 0x0100d800 gives 0.
    uint32_t c = uint32_t(k & 0x00ffffffUL);
    const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
    const bool surrogate = c >= 0xd800 && c <= 0xdfff;
    return control || surrogate || c > 0x10ffff ? 0 : c;
  }
  // The keypad digits are consecutive keysyms: XK_KP_7 is 7 past XK_KP_0 and gives '7'.
  if (k >= XK_KP_0 && k <= XK_KP_9) return uint32_t('0' + (k - XK_KP_0));
  switch (k) {
    case XK_KP_Space: return ' ';
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Separator: return ',';
    case XK_KP_Subtract: return '-';
    case XK_KP_Decimal: return '.';
    case XK_KP_Divide: return '/';
    case XK_KP_Equal: return '=';
    default: return 0;
  }
}

}  // namespace

// A keysym without a case here comes out as `other`, and that is what makes key() attach its text.
// Adding a case for a key that types something takes its character out of the event.
LogicalKey logicalKeyOfKeysym(unsigned long k) {
  switch (k) {
    case XK_Escape: return LogicalKey::escape;
    case XK_Return: case XK_KP_Enter: return LogicalKey::enter;
    case XK_space: return LogicalKey::space;
    // Shift+Tab commonly arrives as XK_ISO_Left_Tab, so it needs its own case to remain a tab.
    case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab: return LogicalKey::tab;
    case XK_BackSpace: return LogicalKey::backspace;
    case XK_Delete: case XK_KP_Delete: return LogicalKey::del;
    case XK_Left: case XK_KP_Left: return LogicalKey::arrowLeft;
    case XK_Right: case XK_KP_Right: return LogicalKey::arrowRight;
    case XK_Up: case XK_KP_Up: return LogicalKey::arrowUp;
    case XK_Down: case XK_KP_Down: return LogicalKey::arrowDown;
    case XK_Home: case XK_KP_Home: return LogicalKey::home;
    case XK_End: case XK_KP_End: return LogicalKey::end;
    case XK_Prior: case XK_KP_Prior: return LogicalKey::pageUp;
    case XK_Next: case XK_KP_Next: return LogicalKey::pageDown;
    case XK_Shift_L: case XK_Shift_R: return LogicalKey::shift;
    case XK_Control_L: case XK_Control_R: return LogicalKey::control;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return LogicalKey::alt;
    case XK_Super_L: case XK_Super_R: return LogicalKey::meta;
    case XK_F1: return LogicalKey::f1;
    case XK_F5: return LogicalKey::f5;
    case XK_F10: return LogicalKey::f10;
    default: return LogicalKey::other;
  }
}

std::string textOfKeysym(unsigned long keysym) {
  std::string text;
  // Code point 0 means no text, so the string stays empty and encodeUtf8 is not called.
  if (uint32_t c = codePointOfKeysym(keysym)) encodeUtf8(c, text);
  return text;
}

uint32_t modifiersOfState(unsigned int state) {
  uint32_t m = 0;
  if (state & ShiftMask) m |= shiftModifier;
  if (state & ControlMask) m |= controlModifier;
  if (state & Mod1Mask) m |= altModifier;
  if (state & Mod4Mask) m |= metaModifier;
  return m;
}

X11Keys::Translation X11Keys::key(bool press, unsigned int keycode, unsigned long keysym, unsigned int state,
                                  unsigned long timeMs) {
  const LogicalKey key = logicalKeyOfKeysym(keysym);
  // Alt+F4 closes the window as it does on Windows. Under a window manager the manager takes
  // the key itself; without one (a bare X server) it reaches the view.
  if (press && keysym == XK_F4 && ((state & Mod1Mask) || (modifiers_ & altModifier))) return {{}, true};
  // Read before down_ changes below, or every press would look like a repeat.
  const bool repeat = press && down_.count(keycode);
  if (press) {
    // The logical key is stored because releaseAll has no keysym to look it up from.
    down_[keycode] = key;
  } else {
    down_.erase(keycode);
  }
  // The modifiers as they are after this key: pressing Shift reports Shift held.
  uint32_t mods = modifiersOfState(state);
  // X reports the state from before the key. Shift pressed with state 0 gives shiftModifier; Shift
  // released with ShiftMask set gives 0.
  if (uint32_t bit = modifierOfKey(key)) mods = press ? mods | bit : mods & ~bit;
  // Kept for the Alt+F4 test of a later press, which accepts Alt from here or from that event's
  // state.
  modifiers_ = mods;
  KeyEvent event;
  event.phase = !press ? KeyPhase::up : repeat ? KeyPhase::repeat : KeyPhase::down;
  event.key = key;
  // Releases carry no text, so a typed character is not delivered twice; repeats are presses and
  // do carry it.
  if (key == LogicalKey::other && press) event.character = textOfKeysym(keysym);
  event.modifiers = mods;
  event.timeStampMicros = x11Micros(timeMs);
  return {event, false};
}

std::vector<KeyEvent> X11Keys::releaseAll(unsigned long timeMs) {
  std::vector<KeyEvent> ups;
  // Goes in ascending keycode order, not the order the keys were pressed.
  for (const auto& [code, key] : down_) {
    KeyEvent event;
    event.phase = KeyPhase::up;
    event.key = key;
    event.timeStampMicros = x11Micros(timeMs);
    ups.push_back(event);
  }
  down_.clear();
  // Cleared with the held keys, or an Alt held at this point would still turn a later plain F4
  // into a close.
  modifiers_ = 0;
  return ups;
}

uint32_t modifierOfKey(LogicalKey key) {
  switch (key) {
    case LogicalKey::shift: return shiftModifier;
    case LogicalKey::control: return controlModifier;
    case LogicalKey::alt: return altModifier;
    case LogicalKey::meta: return metaModifier;
    default: return 0;
  }
}

}  // namespace ve
