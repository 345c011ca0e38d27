#pragma once
// The X keyboard in the engine's terms: logical keys by keysym, the text a keysym stands for,
// and modifier bits from an event's modifier state. Pure functions over X's numbers, so this
// header needs no X header (a keysym and a state are plain unsigned numbers on the wire).
#include <cstdint>
#include <string>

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

}  // namespace ve
