#pragma once
// A key combination that triggers a shortcut: a key and the modifiers that go with it.
//
// Matching, as a user expects it:
// - Only presses count (and held-down repeats when includeRepeats); releases never do.
// - Control, Alt and Meta must be exactly as listed: Ctrl+S does not fire on Ctrl+Alt+S, and a
//   bare key does not fire while Control or Alt is held.
// - Shift matters only where the activator says what it must be. key() and letter() list
//   it (Ctrl+S does not fire on Ctrl+Shift+S; Shift+Tab is not Tab). character() does not:
//   Shift is how the character is typed ('?' is Shift+/ on many layouts), so the character
//   alone decides.
// - letter() compares ASCII letters without case; character() compares the text exactly.
#include <cstdint>
#include <string>

#include "engine/base/input_event.h"

namespace ve {

struct ShortcutActivator {
  // A named key (Escape, Enter, F1...) with exactly these modifiers.
  static ShortcutActivator key(LogicalKey key, uint32_t modifiers = 0, bool includeRepeats = true);
  // A letter key (a to z, either case) with exactly these modifiers: letter('s', controlModifier).
  static ShortcutActivator letter(char letter, uint32_t modifiers = 0, bool includeRepeats = true);
  // The key that types `character`, with exactly these modifiers besides Shift, which is ignored.
  static ShortcutActivator character(std::string character, uint32_t modifiers = 0, bool includeRepeats = true);

  bool accepts(const KeyEvent& event) const;

  LogicalKey logicalKey = LogicalKey::other;
  std::string text;  // the letter or character for LogicalKey::other
  uint32_t modifiers = 0;
  bool includeRepeats = true;
  bool ignoresShift = false;
  bool ignoresCase = false;
};

}  // namespace ve
