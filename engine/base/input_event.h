#pragma once
// Input as the platform views deliver it to the engine, in physical pixels. The components
// layer converts positions to logical pixels by the view's device pixel ratio.
#include <cstdint>
#include <string>

#include "engine/base/geometry.h"

namespace ve {

enum class PointerDeviceKind { touch, mouse, pen };

enum class PointerPhase {
  add,     // the device came into range (mouse entered, pen hovered)
  hover,   // moved with no button down
  down,
  move,    // moved with a button or contact down
  up,
  cancel,  // the platform took the pointer away; treat as up without activation
  remove,  // left the view or went out of range
  scroll,  // wheel or touchpad scroll at `position`, by `scrollDelta`
};

// Mouse buttons as a bit set; a touch or pen contact reports `primaryButton`.
inline constexpr uint32_t primaryButton = 1u << 0;
inline constexpr uint32_t secondaryButton = 1u << 1;
inline constexpr uint32_t middleButton = 1u << 2;

struct PointerEvent {
  PointerPhase phase = PointerPhase::hover;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
  int64_t pointerId = 0;  // stable from down to up for one contact; the mouse is always 0
  Offset position;        // physical pixels, relative to the view's top-left
  Offset scrollDelta;     // physical pixels; positive dy scrolls content up (towards the end)
  uint32_t buttons = 0;
  int64_t timeStampMicros = 0;
};

enum class KeyPhase { down, repeat, up };

// Keys the engine understands by name; anything else arrives as `other` with its character.
enum class LogicalKey {
  other, escape, enter, space, tab, backspace, del,
  arrowLeft, arrowRight, arrowUp, arrowDown, home, end, pageUp, pageDown,
  shift, control, alt, meta, f1, f5, f10,
};

inline constexpr uint32_t shiftModifier = 1u << 0;
inline constexpr uint32_t controlModifier = 1u << 1;
inline constexpr uint32_t altModifier = 1u << 2;
inline constexpr uint32_t metaModifier = 1u << 3;

struct KeyEvent {
  KeyPhase phase = KeyPhase::down;
  LogicalKey key = LogicalKey::other;
  std::string character;  // UTF-8 text the key produced, empty for none
  uint32_t modifiers = 0;
  int64_t timeStampMicros = 0;
};

}  // namespace ve
