// A button made of a gesture detector, used from the keyboard: Tab reaches it and Enter or
// Space press it.
#include "engine/components/focus/activatable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/components/focus/focus_test_support.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace activatable_test {

using focus_test::board;

// The name doubles as the key by which the tests find the button. A null onTap makes a disabled
// one.
ComponentRef button(const std::string& name, double left, std::function<void()> onTap) {
  return make<Positioned>(
      StackPosition::fromRect(Rect::fromLTWH(left, 0, 40, 40)),
      make<GestureDetector>(GestureCallbacks{.onTap = std::move(onTap)}, make<SizedBox>(40.0, 40.0),
                            GestureOptions{.behavior = HitTestBehavior::opaque, .focusable = true}),
      Key::value(name));
}

// Two Tabs move focus to the second button, so a press must raise only its counter while the first
// stays at 0.
TEST(Activatable, EnterAndSpacePressTheFocusedButton) {
  struct Case {
    const char* name;
    LogicalKey key;
    uint32_t modifiers;
    int repeats;
    int expectedTaps;
  };
  // In the held-down case five repeats follow the press, and the handler ignores repeats, so one
  // tap is expected rather than six.
  const Case cases[] = {
      {"Enter", LogicalKey::enter, 0, 0, 1},
      {"Space", LogicalKey::space, 0, 0, 1},
      {"Enter held down presses once", LogicalKey::enter, 0, 5, 1},
      {"Ctrl+Enter is not a press", LogicalKey::enter, controlModifier, 0, 0},
      {"Alt+Space is not a press", LogicalKey::space, altModifier, 0, 0},
      {"another key", LogicalKey::f1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int first = 0, second = 0;
    ComponentTester t;
    t.pumpComponent(board({button("first", 0, [&first] { ++first; }), button("second", 50, [&second] { ++second; })}));
    t.pressTab(2);
    ASSERT_TRUE(t.isFocused(find::byKey(Key::value(std::string("second")))));
    t.pressKey(c.key, c.modifiers, c.repeats);
    EXPECT_EQ(second, c.expectedTaps);
    EXPECT_EQ(first, 0);
  }
}

TEST(Activatable, ADisabledButtonTakesNoFocus) {
  int taps = 0;
  ComponentTester t;
  t.pumpComponent(board({button("enabled", 0, [&taps] { ++taps; }), button("disabled", 50, nullptr)}));
  // The disabled button is passed over, so even the second Tab ends on the enabled one.
  t.pressTab(2);
  EXPECT_TRUE(t.isFocused(find::byKey(Key::value(std::string("enabled")))));
  t.pressKey(LogicalKey::space);
  EXPECT_EQ(taps, 1);
  // Enabling it later lets Tab reach it.
  t.pumpComponent(board({button("enabled", 0, [&taps] { ++taps; }), button("disabled", 50, [&taps] { taps += 10; })}));
  // The keys are unchanged, so focus is still on the first button and a single Tab moves on to the
  // newly enabled one.
  t.pressTab();
  EXPECT_TRUE(t.isFocused(find::byKey(Key::value(std::string("disabled")))));
  t.pressKey(LogicalKey::enter);
  // The second button adds 10 to the earlier 1; a total of 2 would mean the first had been pressed
  // again.
  EXPECT_EQ(taps, 11);
}

}  // namespace activatable_test
}  // namespace ve
