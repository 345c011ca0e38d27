/*
 * Builds activators in three flavours and matches key events against them. The factories record
 * how to compare as flags (ignoresCase, ignoresShift), and accepts() reads those flags, checking
 * phase, key, text and modifiers in turn. Letters and characters keep logicalKey at other, which
 * is what makes accepts() look at the text.
 */
#include "engine/components/focus/shortcut_activator.h"

#include <cassert>

namespace ve {

namespace {
// Changes A to Z only, independent of the locale; other bytes, such as those of UTF-8 sequences,
// pass through as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}
}  // namespace

ShortcutActivator ShortcutActivator::key(LogicalKey key, uint32_t modifiers, bool includeRepeats) {
  assert(key != LogicalKey::other && "Use letter() or character() for keys that type text.");
  ShortcutActivator a;
  a.logicalKey = key;
  a.modifiers = modifiers;
  a.includeRepeats = includeRepeats;
  return a;
}

ShortcutActivator ShortcutActivator::letter(char letter, uint32_t modifiers, bool includeRepeats) {
  assert(((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) && "letter() takes a to z.");
  ShortcutActivator a;
  a.text = std::string(1, letter);
  a.modifiers = modifiers;
  a.includeRepeats = includeRepeats;
  a.ignoresCase = true;
  return a;
}

ShortcutActivator ShortcutActivator::character(std::string character, uint32_t modifiers, bool includeRepeats) {
  assert(!character.empty() && "A character shortcut needs the character.");
  ShortcutActivator a;
  a.text = std::move(character);
  // Shift is dropped here and left out of the comparison by ignoresShift, so listing it has no
  // effect.
  a.modifiers = modifiers & ~shiftModifier;
  a.includeRepeats = includeRepeats;
  a.ignoresShift = true;
  return a;
}

bool ShortcutActivator::accepts(const KeyEvent& event) const {
  if (event.phase == KeyPhase::up || (event.phase == KeyPhase::repeat && !includeRepeats)) return false;
  // For a letter or character this refuses named keys before the text is compared.
  if (event.key != logicalKey) return false;
  if (logicalKey == LogicalKey::other) {
    const bool same = ignoresCase ? sameIgnoringAsciiCase(event.character, text) : event.character == text;
    if (!same) return false;
  }
  // Both sides are masked alike, so modifier bits outside the mask do not affect the match. For
  // character("+", controlModifier), an event with Control and Shift is reduced to Control and
  // matches.
  const uint32_t compared = ignoresShift ? (controlModifier | altModifier | metaModifier)
                                         : (controlModifier | altModifier | metaModifier | shiftModifier);
  return (event.modifiers & compared) == (modifiers & compared);
}

}  // namespace ve
