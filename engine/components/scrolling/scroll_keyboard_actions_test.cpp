// Which key moves a scrollable where.
#include "engine/components/scrolling/scroll_keyboard_actions.h"

#include <gtest/gtest.h>

namespace ve {
namespace scroll_keyboard_actions_test {

// Calls targetFor() with metrics alone, so no component tree or animation is needed.
TEST(ScrollKeyboardActions, KeysMapToTargets) {
  struct Case {
    const char* name;
    LogicalKey key;
    AxisDirection direction;
    double pixels;
    // An empty value means the key must be left unused.
    std::optional<double> expected;
    // The defaults describe a plain key press, so only rows about repeat, release or modifiers
    // spell these out.
    KeyPhase phase = KeyPhase::down;
    uint32_t modifiers = 0;
  };
  using D = AxisDirection;
  // Page Down moves 0.8 of the 300 viewport, 240, so 100 becomes 340. Page Up from 100 would reach
  // -140 and is clamped to 0. An arrow across the axis leaves the step at zero, which gives no
  // target.
  const Case cases[] = {
      {"arrow down", LogicalKey::arrowDown, D::down, 100, 150},
      {"arrow up", LogicalKey::arrowUp, D::down, 100, 50},
      {"held arrow repeats", LogicalKey::arrowDown, D::down, 100, 150, KeyPhase::repeat},
      {"release does nothing", LogicalKey::arrowDown, D::down, 100, std::nullopt, KeyPhase::up},
      {"with control it is a shortcut", LogicalKey::arrowDown, D::down, 100, std::nullopt, KeyPhase::down, controlModifier},
      {"page down", LogicalKey::pageDown, D::down, 100, 340},
      {"page up stops at the start", LogicalKey::pageUp, D::down, 100, 0},
      {"home", LogicalKey::home, D::down, 100, 0},
      {"end", LogicalKey::end, D::down, 100, 1000},
      {"end at the end does nothing", LogicalKey::end, D::down, 1000, std::nullopt},
      {"an arrow across the axis", LogicalKey::arrowRight, D::down, 100, std::nullopt},
      {"content from the bottom: arrow down goes back", LogicalKey::arrowDown, D::up, 100, 50},
      {"horizontal: arrow right", LogicalKey::arrowRight, D::right, 100, 150},
      {"from the right edge: arrow right goes back", LogicalKey::arrowRight, D::left, 100, 50},
      {"not a scrolling key", LogicalKey::enter, D::down, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extents 0 to 1000 and the viewport of 300 are the same for all rows; the expected
    // numbers depend on them.
    ScrollMetrics m{.pixels = c.pixels, .minScrollExtent = 0, .maxScrollExtent = 1000, .viewportDimension = 300,
                    .axisDirection = c.direction, .hasDimensions = true};
    KeyEvent e;
    e.key = c.key;
    e.phase = c.phase;
    e.modifiers = c.modifiers;
    // Compares the optionals exactly, so a target equal to the current offset would not pass for
    // an empty one.
    EXPECT_EQ(ScrollKeyboardActions::targetFor(e, m), c.expected);
  }
}

}  // namespace scroll_keyboard_actions_test
}  // namespace ve
