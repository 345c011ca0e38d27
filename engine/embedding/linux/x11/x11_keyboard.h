#pragma once
// The X keyboard in the engine's terms: logical keys by keysym, the text a keysym stands for,
// modifier bits from an event's modifier state, and the keys held (X11Keys). Pure functions over
// X's numbers, so this header needs no X header (a keysym and a state are plain unsigned numbers
// on the wire).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/input_event.h"

namespace ve {

// The engine's key for a keysym (shift and lock already applied); `other` for the rest.
LogicalKey logicalKeyOfKeysym(unsigned long keysym);

// The UTF-8 text of a keysym: Latin-1 and Unicode keysyms and the keypad's characters; none
// for controls and keys without text.
std::string textOfKeysym(unsigned long keysym);

// Modifier bits from an X event's state (Shift, Control, Mod1 as Alt, Mod4 as Super / meta).
uint32_t modifiersOfState(unsigned int state);

// The modifier bit that pressing `key` sets, 0 for keys that are not modifiers.
uint32_t modifierOfKey(LogicalKey key);

// Microseconds of an X timestamp (milliseconds).
inline int64_t x11Micros(unsigned long timeMs) { return int64_t(timeMs) * 1000; }

// The keys held, by keycode: a second press of a held key is a repeat, and the focus's loss
// releases what is held.
class X11Keys {
 public:
  struct Translation {
    std::optional<KeyEvent> event{};
    bool close = false;  // Alt+F4: the window is asked to close, and the key goes nowhere
  };
  // A key press or release, its keysym as XLookupString found it (shift, lock and the group
  // applied) and the event's modifier state.
  Translation key(bool press, unsigned int keycode, unsigned long keysym, unsigned int state, unsigned long timeMs);
  // Ups for every key held, which will not report its release here; nothing is held after.
  std::vector<KeyEvent> releaseAll(unsigned long timeMs);

 private:
  std::map<unsigned int, LogicalKey> down_;
  uint32_t modifiers_ = 0;
};

}  // namespace ve
