// Keys of the X keyboard in the engine's terms: pure translations, no server needed.
#include "engine/embedding/x11/x11_keyboard.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace ve {
namespace x11_keyboard_test {

// Shift+Tab arrives as XK_ISO_Left_Tab and must still be tab. XK_F4 is `other` although F5 and F10
// have keys of their own: X11View::handleKey() recognises Alt+F4 by the keysym, not by the logical
// key.
TEST(X11Keyboard, KeysymsBecomeLogicalKeysIncludingKeypadAndShiftedForms) {
  struct Case {
    unsigned long keysym;
    LogicalKey key;
  };
  const Case cases[] = {
      {XK_Escape, LogicalKey::escape},     {XK_Return, LogicalKey::enter},       {XK_KP_Enter, LogicalKey::enter},
      {XK_ISO_Left_Tab, LogicalKey::tab},  {XK_KP_Delete, LogicalKey::del},      {XK_KP_Left, LogicalKey::arrowLeft},
      {XK_Prior, LogicalKey::pageUp},      {XK_Next, LogicalKey::pageDown},      {XK_Shift_R, LogicalKey::shift},
      {XK_Alt_L, LogicalKey::alt},         {XK_Super_L, LogicalKey::meta},       {XK_F10, LogicalKey::f10},
      {XK_F5, LogicalKey::f5},
      {XK_a, LogicalKey::other},           {XK_F4, LogicalKey::other},           {NoSymbol, LogicalKey::other},
  };
  for (const Case& c : cases) {
    // Names the failing row by its keysym in decimal: XK_Escape, 0xff1b, shows as 65307.
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(logicalKeyOfKeysym(c.keysym), c.key);
  }
}

TEST(X11Keyboard, TextOfLatinUnicodeAndKeypadKeysymsNoneForControlsOrFunctionKeys) {
  struct Case {
    unsigned long keysym;
    const char* text;
  };
  // A Latin-1 keysym equals its character code, so XK_eacute is 0xE9 and becomes the bytes C3 A9.
  // Other characters are 0x01000000 plus the code point: 0x01000436 is U+0436, two bytes in UTF-8,
  // while U+1F600 takes four.
  const Case cases[] = {
      {XK_A, "A"},
      {XK_exclam, "!"},
      {XK_eacute, "\xC3\xA9"},                // é, Latin-1
      {0x01000000UL + 0x0436, "\xD0\xB6"},    // ж as a Unicode keysym
      {0x01000000UL + 0x1F600, "\xF0\x9F\x98\x80"},
      {XK_KP_7, "7"},
      {XK_KP_Decimal, "."},
      {0x01000000UL + 0x0007, ""},  // a control character
      {0x01000000UL + 0x0085, ""},  // C1 control
      {0x01000000UL + 0xD800, ""},  // a surrogate is no character
      {XK_BackSpace, ""},
      {XK_F1, ""},
      {XK_Shift_L, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(textOfKeysym(c.keysym), c.text);
  }
}

// An X key event's state holds the modifiers from before the event, so handleKey() combines both
// functions: pressing Control with state 0 gives 0 | controlModifier, and releasing it clears that
// bit again.
TEST(X11Keyboard, ModifierBitsFromTheEventStateAndFromModifierKeys) {
  EXPECT_EQ(modifiersOfState(0), 0u);
  EXPECT_EQ(modifiersOfState(ShiftMask | LockMask | Mod2Mask), shiftModifier) << "caps and num lock are no modifiers";
  EXPECT_EQ(modifiersOfState(ControlMask | Mod1Mask | Mod4Mask), controlModifier | altModifier | metaModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::control), controlModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::meta), metaModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::enter), 0u);
}

}  // namespace x11_keyboard_test
}  // namespace ve
