// Shortcuts: which key events an activator accepts, and which Shortcuts hears a key in a tree
// (the ones around the focus, nearest first; the app-wide ones when nothing is focused).
#include "engine/components/focus/shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/focus/focus_test_support.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace shortcuts_test {

using focus_test::board;
using focus_test::box;
using focus_test::nodeLabelled;
using Log = std::vector<std::string>;

// The defaults describe a plain press of a named key that types no text.
KeyEvent keyEvent(LogicalKey key, uint32_t modifiers = 0, KeyPhase phase = KeyPhase::down, std::string character = {}) {
  KeyEvent e;
  e.key = key;
  e.modifiers = modifiers;
  e.phase = phase;
  e.character = std::move(character);
  return e;
}

// Uses LogicalKey::other, the key that letter() and character() activators carry, so the text and
// modifiers decide the match.
KeyEvent typed(std::string character, uint32_t modifiers = 0, KeyPhase phase = KeyPhase::down) {
  return keyEvent(LogicalKey::other, modifiers, phase, std::move(character));
}

// Exercises accepts() directly on hand-made events, with no component tree or focus involved.
TEST(ShortcutActivator, ModifiersAsAUserExpects) {
  const uint32_t ctrl = controlModifier, shift = shiftModifier, alt = altModifier, meta = metaModifier;
  const ShortcutActivator ctrlS = ShortcutActivator::letter('s', ctrl);
  const ShortcutActivator escape = ShortcutActivator::key(LogicalKey::escape);
  const ShortcutActivator shiftTab = ShortcutActivator::key(LogicalKey::tab, shift);
  const ShortcutActivator question = ShortcutActivator::character("?");
  const ShortcutActivator ctrlPlus = ShortcutActivator::character("+", ctrl);
  struct Case {
    const char* name;
    // A reference to one of the activators declared above, which must therefore outlive the table.
    const ShortcutActivator& activator;
    KeyEvent event;
    bool accepted;
  };
  // Caps Lock changes the text to "S" but adds no Shift bit, so case folding accepts it; with
  // Shift held the text still matches and the modifiers refuse it. The last case fails earlier:
  // the event's key is control while the activator's is other, so neither text nor modifiers are
  // compared.
  const Case cases[] = {
      {"Ctrl+S", ctrlS, typed("s", ctrl), true},
      {"Ctrl+S with Caps Lock on", ctrlS, typed("S", ctrl), true},
      {"Ctrl+Shift+S is another shortcut", ctrlS, typed("S", ctrl | shift), false},
      {"Ctrl+Alt+S is another shortcut", ctrlS, typed("s", ctrl | alt), false},
      {"S alone", ctrlS, typed("s"), false},
      {"Ctrl+D", ctrlS, typed("d", ctrl), false},
      {"a bare key", escape, keyEvent(LogicalKey::escape), true},
      {"a bare key with Control held", escape, keyEvent(LogicalKey::escape, ctrl), false},
      {"a bare key with Alt held", escape, keyEvent(LogicalKey::escape, alt), false},
      {"a bare key with Meta held", escape, keyEvent(LogicalKey::escape, meta), false},
      {"a bare named key with Shift held", escape, keyEvent(LogicalKey::escape, shift), false},
      {"Shift where it is asked for", shiftTab, keyEvent(LogicalKey::tab, shift), true},
      {"Shift missing where it is asked for", shiftTab, keyEvent(LogicalKey::tab), false},
      {"a character typed with Shift", question, typed("?", shift), true},
      {"a character typed without Shift (another layout)", question, typed("?"), true},
      {"a character with Control held", question, typed("?", ctrl), false},
      {"a character with Control, typed with Shift", ctrlPlus, typed("+", ctrl | shift), true},
      {"a release never fires", escape, keyEvent(LogicalKey::escape, 0, KeyPhase::up), false},
      {"a repeat fires unless told not to", escape, keyEvent(LogicalKey::escape, 0, KeyPhase::repeat), true},
      {"the key's own modifier key does not fire", ctrlS, keyEvent(LogicalKey::control, ctrl), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.activator.accepts(c.event), c.accepted);
  }
  // The table's repeat case accepts the same event with includeRepeats at its default of true;
  // here only that flag differs.
  EXPECT_FALSE(ShortcutActivator::key(LogicalKey::escape, 0, /*includeRepeats=*/false)
                   .accepts(keyEvent(LogicalKey::escape, 0, KeyPhase::repeat)));
}

// Sends keys through a mounted tree, so delivery along the focus path is tested together with the
// matching.
TEST(Shortcuts, FireOnPressesAndRepeatsAsConfigured) {
  struct Case {
    const char* name;
    ShortcutActivator activator;
    // Selects which fields drive the press: text when true, key when false. The other one is then
    // just a filler.
    bool character;  // press it as a typed character rather than a named key
    std::string text;
    LogicalKey key;
    uint32_t modifiers;
    int repeats;
    int expected;
  };
  // Three repeats follow the first press, so the callback runs 1 + 3 = 4 times with repeats and
  // once without. The last two cases press the same keys and differ only in whether the activator
  // lists Shift, which turns 0 calls into 1.
  const Case cases[] = {
      {"held with repeats", ShortcutActivator::key(LogicalKey::arrowDown), false, "", LogicalKey::arrowDown, 0, 3, 4},
      {"held without repeats", ShortcutActivator::key(LogicalKey::escape, 0, false), false, "", LogicalKey::escape, 0, 3,
       1},
      {"Ctrl+S pressed", ShortcutActivator::letter('s', controlModifier), true, "s", {}, controlModifier, 0, 1},
      {"Ctrl+Shift+S pressed", ShortcutActivator::letter('s', controlModifier), true, "S", {},
       controlModifier | shiftModifier, 0, 0},
      {"Ctrl+Shift+S wanted", ShortcutActivator::letter('s', controlModifier | shiftModifier), true, "S", {},
       controlModifier | shiftModifier, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the tester, so the counter is still alive when the tree whose callback
    // refers to it is destroyed.
    int fired = 0;
    ComponentTester t;
    // The autofocused box puts the Shortcuts on the focus path; the key reaches it as an ancestor
    // of the focused node.
    t.pumpComponent(make<Shortcuts>(std::vector<Shortcut>{{c.activator, [&fired] { ++fired; }}},
                                    board({box("x", Rect::fromLTWH(0, 0, 40, 40), FocusOptions{.autofocus = true})})));
    if (c.character) {
      t.pressCharacter(c.text, c.modifiers, c.repeats);
    } else {
      t.pressKey(c.key, c.modifiers, c.repeats);
    }
    EXPECT_EQ(fired, c.expected);
  }
}

// An app-wide Shortcuts around two regions with shortcuts of their own, each holding a box:
//   app: F1, Escape   left: Escape, Enter (disabled)   right: Escape
ComponentRef regions(Log& log) {
  // Each callback keeps its own copy of the text but refers to the caller's log, which must
  // outlive the tree.
  auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
  // The box carries the region's name as its label, so a test can focus a region by looking up
  // that name.
  auto region = [&](const std::string& name, double left, std::vector<Shortcut> shortcuts) {
    return make<Positioned>(StackPosition::fromRect(Rect::fromLTWH(left, 0, 100, 100)),
                            make<Shortcuts>(std::move(shortcuts), board({box(name, Rect::fromLTWH(0, 0, 40, 40))})));
  };
  const auto escape = ShortcutActivator::key(LogicalKey::escape);
  const auto enter = ShortcutActivator::key(LogicalKey::enter);
  const auto f1 = ShortcutActivator::key(LogicalKey::f1);
  // The app binds Enter as well, which gives the disabled Enter of the left region somewhere to
  // pass on to. Escape is bound at both levels, so a wrong order of delivery would show in the
  // log.
  return make<Shortcuts>(
      std::vector<Shortcut>{{f1, note("app F1")}, {escape, note("app Escape")}, {enter, note("app Enter")}},
      board({region("left", 0, {{escape, note("left Escape")}, {enter, nullptr}}),
             region("right", 200, {{escape, note("right Escape")}})}));
}

// Checks both who hears a key and who does not, since the handler that takes it must stop it from
// going further up.
TEST(Shortcuts, TheOnesAroundTheFocusHearKeysNearestFirst) {
  struct Case {
    const char* name;
    const char* focused;  // null for nothing
    LogicalKey key;
    Log expected;
  };
  // Escape in the left region is handled there, so "app Escape" must not follow it. Enter there
  // meets an entry with a null callback, is skipped and reported as ignored, and so reaches the
  // app. With nothing focused neither region is on a focus path, and just the Shortcuts around the
  // whole app answers.
  const Case cases[] = {
      {"the nearest wins", "left", LogicalKey::escape, {"left Escape"}},
      {"the other region's nearest", "right", LogicalKey::escape, {"right Escape"}},
      {"what the region lacks goes to the app", "right", LogicalKey::f1, {"app F1"}},
      {"a disabled shortcut lets its key pass on", "left", LogicalKey::enter, {"app Enter"}},
      {"with nothing focused the app-wide ones hear keys", nullptr, LogicalKey::escape, {"app Escape"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log and tester for each case keep focus and entries from carrying over; the log
    // comes first because the tree's callbacks refer to it.
    Log log;
    ComponentTester t;
    t.pumpComponent(regions(log));
    // The name must be the label of a box in regions(), as the lookup returns null for an unknown
    // label and the result is used directly.
    if (c.focused) nodeLabelled(t.focusManager(), c.focused)->requestFocus();
    t.pump();
    t.pressKey(c.key);
    // Compares the whole log, so an extra or repeated callback fails the case just as a missing
    // one does.
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace shortcuts_test
}  // namespace ve
