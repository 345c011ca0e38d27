// Tab and Shift+Tab through a real tree: reading order by the boxes on the screen (not the
// order of the tree), wrapping at both ends, passing over what cannot or should not be
// focused, and staying inside the focused node's scope.
#include "engine/components/focus/focus_traversal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/focus/focus_scope.h"
#include "engine/components/focus/focus_test_support.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace focus_traversal_test {

using focus_test::board;
using focus_test::box;
using focus_test::focusedLabel;

// A 3 x 2 grid (a b c / d e f) of 40 x 40 cells, built in an order unlike reading order.
ComponentRef grid(FocusOptions forC = {}, FocusOptions forE = {}) {
  auto cell = [](int col, int row) { return Rect::fromLTWH(10 + col * 50, 10 + row * 50, 40, 40); };
  return board({box("e", cell(1, 1), forE), box("c", cell(2, 0), forC), box("a", cell(0, 0)), box("f", cell(2, 1)),
                box("b", cell(1, 0)), box("d", cell(0, 1))});
}

std::vector<std::string> visit(ComponentTester& t, int presses, bool backward) {
  std::vector<std::string> seen;
  for (int i = 0; i < presses; ++i) {
    backward ? t.pressShiftTab() : t.pressTab();
    seen.push_back(focusedLabel(t.focusManager()));
  }
  return seen;
}

TEST(FocusTraversal, TabFollowsReadingOrderAndWraps) {
  FocusOptions cannotFocus;
  cannotFocus.canRequestFocus = false;
  FocusOptions skipped;
  skipped.skipTraversal = true;
  struct Case {
    const char* name;
    FocusOptions forC, forE;
    bool backward;
    int presses;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"forward from nothing focused, round and back to the start", {}, {}, false, 7,
       {"a", "b", "c", "d", "e", "f", "a"}},
      {"backward from nothing focused starts at the end", {}, {}, true, 7, {"f", "e", "d", "c", "b", "a", "f"}},
      {"nodes that cannot take focus or skip traversal are passed over", cannotFocus, skipped, false, 5,
       {"a", "b", "d", "f", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentTester t;
    t.pumpComponent(grid(c.forC, c.forE));
    EXPECT_EQ(visit(t, c.presses, c.backward), c.expected);
  }
}

TEST(FocusTraversal, TabContinuesFromWhereFocusWasPut) {
  ComponentTester t;
  t.pumpComponent(grid());
  focus_test::nodeLabelled(t.focusManager(), "e")->requestFocus();
  t.pump();
  EXPECT_TRUE(t.isFocused(find::byKey(Key::value(std::string("e")))));
  EXPECT_EQ(visit(t, 2, false), (std::vector<std::string>{"f", "a"}));
  EXPECT_EQ(visit(t, 2, true), (std::vector<std::string>{"f", "e"}));
}

TEST(FocusTraversal, StaysInsideTheFocusedScope) {
  // Two pages side by side, each a scope with two boxes; the right page holds the focus.
  auto page = [](const std::string& name, double left, bool autofocus) {
    FocusOptions first;
    first.autofocus = autofocus;
    FocusScopeOptions scope;
    scope.debugLabel = name;
    return make<Positioned>(StackPosition::fromRect(Rect::fromLTWH(left, 0, 100, 100)),
                            make<FocusScope>(board({box(name + "1", Rect::fromLTWH(0, 0, 40, 40), first),
                                                    box(name + "2", Rect::fromLTWH(50, 0, 40, 40))}),
                                             scope));
  };
  ComponentTester t;
  t.pumpComponent(board({page("left", 0, false), page("right", 200, true)}));
  ASSERT_EQ(focusedLabel(t.focusManager()), "right1");
  EXPECT_EQ(visit(t, 3, false), (std::vector<std::string>{"right2", "right1", "right2"}));
}

TEST(FocusTraversal, TabWithControlOrAltDoesNotMoveFocus) {
  ComponentTester t;
  t.pumpComponent(grid());
  t.pressTab();
  for (uint32_t modifiers : {controlModifier, altModifier, metaModifier}) {
    t.pressKey(LogicalKey::tab, modifiers);
    EXPECT_EQ(focusedLabel(t.focusManager()), "a") << "modifiers " << modifiers;
  }
}

}  // namespace focus_traversal_test
}  // namespace ve
