// Keys of the X keyboard in the engine's terms: pure translations and the keys held, no server
// needed.
#include "engine/embedding/linux/x11/x11_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <X11/X.h>
#include <X11/keysym.h>

namespace ve {
namespace x11_keyboard_test {

TEST(X11Keyboard, KeysymsBecomeLogicalKeysIncludingKeypadAndShiftedForms) {
  struct Case {
    unsigned long keysym;
    LogicalKey key;
  };
  // XK_F4 is expected as `other`: key() recognises Alt+F4 by the keysym, not by a logical key.
  // NoSymbol, the keysym of a key that has none, must also fall through to `other`.
  const Case cases[] = {
      {XK_Escape, LogicalKey::escape},     {XK_Return, LogicalKey::enter},       {XK_KP_Enter, LogicalKey::enter},
      {XK_ISO_Left_Tab, LogicalKey::tab},  {XK_KP_Delete, LogicalKey::del},      {XK_KP_Left, LogicalKey::arrowLeft},
      {XK_Prior, LogicalKey::pageUp},      {XK_Next, LogicalKey::pageDown},      {XK_Shift_R, LogicalKey::shift},
      {XK_Alt_L, LogicalKey::alt},         {XK_Super_L, LogicalKey::meta},       {XK_F10, LogicalKey::f10},
      {XK_F5, LogicalKey::f5},
      {XK_a, LogicalKey::other},           {XK_F4, LogicalKey::other},           {NoSymbol, LogicalKey::other},
  };
  for (const Case& c : cases) {
    // Adds the keysym's number to a failure, since every row shares the one expectation below.
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(logicalKeyOfKeysym(c.keysym), c.key);
  }
}

TEST(X11Keyboard, TextOfLatinUnicodeAndKeypadKeysymsNoneForControlsOrFunctionKeys) {
  struct Case {
    unsigned long keysym;
    const char* text;
  };
  // The Unicode rows add the code point to 0x01000000: 0x0436 takes two UTF-8 bytes and 0x1F600
  // four. An empty text means the keysym has no character, either because its code point is
  // rejected or because no lookup knows it.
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

TEST(X11Keyboard, ModifierBitsFromTheEventStateAndFromModifierKeys) {
  EXPECT_EQ(modifiersOfState(0), 0u);
  // LockMask and Mod2Mask are set beside ShiftMask to show that they leave no bit behind.
  EXPECT_EQ(modifiersOfState(ShiftMask | LockMask | Mod2Mask), shiftModifier) << "caps and num lock are no modifiers";
  EXPECT_EQ(modifiersOfState(ControlMask | Mod1Mask | Mod4Mask), controlModifier | altModifier | metaModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::control), controlModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::meta), metaModifier);
  EXPECT_EQ(modifierOfKey(LogicalKey::enter), 0u);
}

// One sequence through the keys held: the state each key leaves decides what the next means.
TEST(X11Keyboard, HeldKeysRepeatCarryTheModifiersAfterThemAndAreReleasedOnFocusLoss) {
  // What one call to key() is given and what must come back; `sent` false means a close request
  // instead of an event.
  struct Step {
    const char* name;
    bool press;
    unsigned int keycode;
    unsigned long keysym;
    unsigned int state;  // the event's state: the modifiers before the key
    bool sent;
    KeyPhase phase;
    std::string character;
    uint32_t modifiers;
  };
  // The order matters, as every row runs on the same X11Keys. Keycode 38 goes down, repeats, goes
  // up and is down again. Alt+F4 returns before keycode 70 is recorded, so the last row is a first
  // press; it is no close either, because the row before it cleared Alt.
  const Step steps[] = {
      {"shift down reports shift held", true, 50, XK_Shift_L, 0, true, KeyPhase::down, "", shiftModifier},
      {"a letter has its text", true, 38, XK_A, ShiftMask, true, KeyPhase::down, "A", shiftModifier},
      {"the same key again repeats", true, 38, XK_A, ShiftMask, true, KeyPhase::repeat, "A", shiftModifier},
      {"its release has no text", false, 38, XK_A, ShiftMask, true, KeyPhase::up, "", shiftModifier},
      {"pressed again: down, not repeat", true, 38, XK_A, ShiftMask, true, KeyPhase::down, "A", shiftModifier},
      {"alt down", true, 64, XK_Alt_L, ShiftMask, true, KeyPhase::down, "", shiftModifier | altModifier},
      {"Alt+F4 closes and goes nowhere", true, 70, XK_F4, ShiftMask | Mod1Mask, false, KeyPhase::down, "", 0},
      {"alt up", false, 64, XK_Alt_L, ShiftMask | Mod1Mask, true, KeyPhase::up, "", shiftModifier},
      {"F4 was not held: a down", true, 70, XK_F4, ShiftMask, true, KeyPhase::down, "", shiftModifier},
  };
  // Made once outside the loop so that held keys and modifiers carry over from step to step.
  X11Keys keys;
  for (const Step& s : steps) {
    const X11Keys::Translation t = keys.key(s.press, s.keycode, s.keysym, s.state, 7);
    // In this sequence a step either sends an event or asks to close, so the two are opposites.
    EXPECT_EQ(t.close, !s.sent) << s.name;
    // Has to stop the test on a mismatch, as the event is dereferenced below.
    ASSERT_EQ(t.event.has_value(), s.sent) << s.name;
    // The Alt+F4 row ends here, so its phase, character and modifiers are not compared.
    if (!t.event) continue;
    EXPECT_EQ(t.event->phase, s.phase) << s.name;
    EXPECT_EQ(t.event->character, s.character) << s.name;
    EXPECT_EQ(t.event->modifiers, s.modifiers) << s.name;
    EXPECT_EQ(t.event->timeStampMicros, 7000) << s.name;
  }
  // Shift, a and F4 are held: each goes up once, and nothing is held after.
  const std::vector<KeyEvent> ups = keys.releaseAll(9);
  // Keycodes 38, 50 and 70 remain; Alt (64) was released in the steps.
  ASSERT_EQ(ups.size(), 3u);
  for (const KeyEvent& up : ups) {
    EXPECT_EQ(up.phase, KeyPhase::up);
    // Shift was held until now, yet the ups carry no modifiers.
    EXPECT_EQ(up.modifiers, 0u);
    EXPECT_EQ(up.timeStampMicros, 9000);
  }
  EXPECT_TRUE(keys.releaseAll(10).empty());
  // Keycode 38 was down before releaseAll, so a leftover entry would make this press a repeat.
  EXPECT_EQ(keys.key(true, 38, XK_a, 0, 11).event->phase, KeyPhase::down) << "a released key is no repeat";
}

}  // namespace x11_keyboard_test
}  // namespace ve
