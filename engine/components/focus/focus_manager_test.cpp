// The focus manager in a real tree: focus that comes back when pages close, autofocus, key
// events bubbling from the focused node and on to the key fallbacks, what listeners hear, the highlight mode, and trees
// torn down while a key is being handled.
#include "engine/components/focus/focus_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/components/focus/focus_scope.h"
#include "engine/components/focus/focus_test_support.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace focus_manager_test {

using focus_test::board;
using focus_test::box;
using focus_test::focusedLabel;
using focus_test::nodeLabelled;
using Log = std::vector<std::string>;

// A page: a scope at `left` holding boxes in a row, optionally a page nested inside it.
struct Page {
  std::string name;
  double left = 0;
  std::vector<std::string> boxes;
  bool autofocusFirst = false;
};

ComponentRef page(const Page& p, ComponentRef nested = nullptr) {
  std::vector<ComponentRef> children;
  for (size_t i = 0; i < p.boxes.size(); ++i) {
    FocusOptions o;
    o.autofocus = p.autofocusFirst && i == 0;
    children.push_back(box(p.boxes[i], Rect::fromLTWH(double(i) * 50, 0, 40, 40), o));
  }
  if (nested) children.push_back(nested);
  FocusScopeOptions scope;
  scope.debugLabel = p.name;
  return make<Positioned>(StackPosition::fromRect(Rect::fromLTWH(p.left, p.name == "B" ? 100 : 0, 300, 100)),
                          make<FocusScope>(board(std::move(children)), scope), Key::value(p.name));
}

TEST(FocusManager, FocusComesBackWhenWhatHeldItLeaves) {
  const Page a{"A", 0, {"a1", "a2"}};
  const Page b{"B", 0, {"b1", "b2"}, true};
  const Page bAlone{"B", 0, {"b1"}, true};
  struct Case {
    const char* name;
    ComponentRef before, after;  // B open, then the tree after something closed
    std::function<void(ComponentTester&)> inB;  // what the user does while B is open
    std::string expected;
  };
  auto noop = [](ComponentTester&) {};
  auto tabOnce = [](ComponentTester& t) { t.pressTab(); };
  const Case cases[] = {
      {"a page beside closes: back to the page below", board({page(a), page(b)}), board({page(a)}), tabOnce, "a2"},
      {"a dialog inside the page closes", board({page(a, page(b))}), board({page(a)}), tabOnce, "a2"},
      {"the focused control goes: the one focused before it in its scope", board({page(a), page(b)}),
       board({page(a), page(Page{"B", 0, {"b1"}, true})}), tabOnce, "b1"},
      {"nothing left in the scope: the scope keeps focus itself", board({page(a), page(bAlone)}),
       board({page(a), page(Page{"B", 0, {}})}), noop, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentTester t;
    t.pumpComponent(board({page(a)}));
    t.pressTab(2);
    ASSERT_EQ(focusedLabel(t.focusManager()), "a2");
    t.pumpComponent(c.before);
    ASSERT_EQ(focusedLabel(t.focusManager()), "b1");
    c.inB(t);
    t.pumpComponent(c.after);
    EXPECT_EQ(focusedLabel(t.focusManager()), c.expected);
  }
}

TEST(FocusManager, ClosingTheOnlyPageLeavesNothingFocused) {
  ComponentTester t;
  t.pumpComponent(board({page(Page{"B", 0, {"b1"}, true})}));
  ASSERT_EQ(focusedLabel(t.focusManager()), "b1");
  t.pumpComponent(board({}));
  EXPECT_EQ(t.focusedNode(), nullptr);
  EXPECT_EQ(t.focusedElement(), nullptr);
  t.pressTab();  // nothing to go to, and nothing dangling to start from
  EXPECT_EQ(t.focusedNode(), nullptr);
}

TEST(FocusManager, AutofocusOnlyWhenFirstShownAndNothingOfItsScopeHasFocus) {
  auto tree = [](bool showX, bool showZ) {
    FocusOptions autofocus;
    autofocus.autofocus = true;
    std::vector<ComponentRef> boxes;
    if (showX) boxes.push_back(box("x", Rect::fromLTWH(0, 0, 40, 40), autofocus));
    boxes.push_back(box("y", Rect::fromLTWH(50, 0, 40, 40)));
    if (showZ) boxes.push_back(box("z", Rect::fromLTWH(100, 0, 40, 40), autofocus));
    return board(std::move(boxes));
  };
  ComponentTester t;
  // Two autofocus nodes in one build: the first one built takes focus.
  t.pumpComponent(tree(true, true));
  EXPECT_EQ(focusedLabel(t.focusManager()), "x");
  t.pressTab();
  ASSERT_EQ(focusedLabel(t.focusManager()), "y");
  // A new configuration of the same places does not take focus back.
  t.pumpComponent(tree(true, true));
  EXPECT_EQ(focusedLabel(t.focusManager()), "y");
  // Shown anew while y has focus: y keeps it.
  t.pumpComponent(tree(false, false));
  t.pumpComponent(tree(true, false));
  EXPECT_EQ(focusedLabel(t.focusManager()), "y");
}

TEST(FocusManager, ANewNodeForAFocusKeepsTheFocusAroundIt) {
  auto tree = [](std::shared_ptr<FocusNode> node, int* changes) {
    FocusOptions outer{.node = std::move(node), .onFocusChange = [changes](bool) { ++*changes; }};
    return make<Focus>(board({box("inner", Rect::fromLTWH(0, 0, 40, 40), FocusOptions{.autofocus = true})}), outer);
  };
  auto first = std::make_shared<FocusNode>("first");
  auto second = std::make_shared<FocusNode>("second");
  auto third = std::make_shared<FocusNode>("third");
  int changes = 0;
  ComponentTester t;
  t.pumpComponent(tree(first, &changes));
  ASSERT_EQ(focusedLabel(t.focusManager()), "inner");
  ASSERT_EQ(changes, 1);
  // Focus below the swapped node stays, and the component hears of no change.
  t.pumpComponent(tree(second, &changes));
  EXPECT_EQ(focusedLabel(t.focusManager()), "inner");
  EXPECT_TRUE(second->hasFocus());
  EXPECT_FALSE(first->attached());
  EXPECT_EQ(changes, 1);
  // Focus on the swapped node itself moves to the new one.
  second->requestFocus();
  t.pump();
  t.pumpComponent(tree(third, &changes));
  EXPECT_EQ(focusedLabel(t.focusManager()), "third");
  EXPECT_FALSE(second->attached());
  EXPECT_EQ(changes, 1);
}

// Three nested Focus components; the innermost holds focus. Each logs the keys it is offered.
struct Nest {
  Log log;
  std::function<void()> onMiddle;  // runs when the middle node is offered a key
  ComponentRef tree() {
    auto handler = [this](std::string name, LogicalKey handles) {
      return [this, name, handles](FocusNode&, const KeyEvent& e) {
        if (e.phase != KeyPhase::down) return KeyEventResult::ignored;
        log.push_back(name);
        if (name == "middle" && onMiddle) onMiddle();
        return e.key == handles ? KeyEventResult::handled : KeyEventResult::ignored;
      };
    };
    FocusOptions inner{.autofocus = true, .onKeyEvent = handler("inner", LogicalKey::f1), .debugLabel = "inner"};
    FocusOptions middle{.onKeyEvent = handler("middle", LogicalKey::enter), .debugLabel = "middle"};
    FocusOptions outer{.onKeyEvent = handler("outer", LogicalKey::escape), .debugLabel = "outer"};
    return make<Focus>(make<Focus>(make<Focus>(make<SizedBox>(10.0, 10.0), inner), middle), outer);
  }
};

TEST(FocusManager, KeysBubbleFromTheFocusedNodeUntilHandled) {
  struct Case {
    const char* name;
    LogicalKey key;
    Log expected;  // the nodes offered the key, then "binding" when it got past them all
  };
  const Case cases[] = {
      {"handled where focused", LogicalKey::f1, {"inner"}},
      {"handled by the parent", LogicalKey::enter, {"inner", "middle"}},
      {"handled at the top", LogicalKey::escape, {"inner", "middle", "outer"}},
      {"handled by nobody: the binding's own handlers", LogicalKey::f10, {"inner", "middle", "outer", "binding"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nest n;
    ComponentTester t;
    t.pumpComponent(n.tree());
    ListenerId id = t.binding().addKeyHandler([&n](const KeyEvent& e) {
      if (e.phase == KeyPhase::down) n.log.push_back("binding");
      return true;
    });
    t.pressKey(c.key);
    EXPECT_EQ(n.log, c.expected);
    t.binding().removeKeyHandler(id);
  }
}

// A page scope holding a field, its key fallback (which takes F1) and a dialog scope with a
// field of its own; beside the page, another scope whose fallback takes every key.
TEST(FocusManager, KeysNobodyOnThePathHandledGoToTheFallbackOfAScopeOnThePath) {
  struct Case {
    const char* name;
    std::string focus;  // "" for nothing
    LogicalKey key;
    Log expected;
  };
  const Case cases[] = {
      {"from a field of the page", "field", LogicalKey::f1, {"field", "fallback"}},
      {"one the fallback ignores goes on to the binding", "field", LogicalKey::f10, {"field", "fallback", "binding"}},
      {"a focused fallback is asked once", "fallback", LogicalKey::f10, {"fallback", "binding"}},
      {"from a scope nested in the page", "dialog field", LogicalKey::f1, {"dialog field", "fallback"}},
      {"with nothing focused, no page is on the path", "", LogicalKey::f1, {"binding"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    auto handler = [&log](std::string name, bool takesAll) {
      return [&log, name, takesAll](FocusNode&, const KeyEvent& e) {
        if (e.phase != KeyPhase::down) return KeyEventResult::ignored;
        log.push_back(name);
        return takesAll || (name == "fallback" && e.key == LogicalKey::f1) ? KeyEventResult::handled : KeyEventResult::ignored;
      };
    };
    auto at = [](double left) { return Rect::fromLTWH(left, 0, 40, 40); };
    ComponentTester t;
    t.pumpComponent(board({
        make<FocusScope>(board({box("field", at(0), {.onKeyEvent = handler("field", false)}),
                                box("fallback", at(50), {.onKeyEvent = handler("fallback", false), .keyFallback = true}),
                                make<FocusScope>(board({box("dialog field", at(100), {.onKeyEvent = handler("dialog field", false)})}))})),
        make<FocusScope>(board({box("other", at(150), {.onKeyEvent = handler("other", true), .keyFallback = true})})),
    }));
    if (!c.focus.empty()) nodeLabelled(t.focusManager(), c.focus)->requestFocus();
    t.pump();
    ListenerId id = t.binding().addKeyHandler([&log](const KeyEvent& e) {
      if (e.phase == KeyPhase::down) log.push_back("binding");
      return true;
    });
    t.pressKey(c.key);
    EXPECT_EQ(log, c.expected);
    t.binding().removeKeyHandler(id);
  }
}

TEST(FocusManager, TreeTornDownWhileAKeyIsHandled) {
  // The middle node's handler replaces the whole tree at once; the event goes on up a path
  // whose nodes are gone, and the focus must not point at any of them.
  Nest n;
  ComponentTester t;
  n.onMiddle = [&t] { t.binding().attachRootComponent(make<SizedBox>(5.0, 5.0)); };
  t.pumpComponent(n.tree());
  ASSERT_EQ(focusedLabel(t.focusManager()), "inner");
  bool reachedBinding = false;
  ListenerId id = t.binding().addKeyHandler([&](const KeyEvent&) { return reachedBinding = true; });
  t.pressKey(LogicalKey::escape);
  EXPECT_EQ(n.log, (Log{"inner", "middle"}));
  EXPECT_TRUE(reachedBinding);
  EXPECT_EQ(t.focusedNode(), nullptr);
  EXPECT_TRUE(t.focusManager().rootScope().children().empty());
  t.pressTab();
  t.pressKey(LogicalKey::escape);
  t.binding().removeKeyHandler(id);
}

TEST(FocusManager, ListenersHearEachChangeOnce) {
  Log log;
  auto note = [&log](std::string name) { return [&log, name](bool has) { log.push_back(name + (has ? " +" : " -")); }; };
  FocusOptions group{.canRequestFocus = false, .onFocusChange = note("group"), .debugLabel = "group"};
  ComponentTester t;
  t.pumpComponent(make<Focus>(board({box("p", Rect::fromLTWH(0, 0, 40, 40), FocusOptions{.onFocusChange = note("p")}),
                                     box("q", Rect::fromLTWH(50, 0, 40, 40), FocusOptions{.onFocusChange = note("q")})}),
                              group));
  int moves = 0;
  ListenerId id = t.focusManager().addListener([&moves] { ++moves; });
  t.pressTab();
  EXPECT_EQ(log, (Log{"p +", "group +"}));  // the focused node first, then up
  log.clear();
  t.pressTab();  // within the group: the group still has focus and hears nothing
  EXPECT_EQ(log, (Log{"p -", "q +"}));
  log.clear();
  // Several changes before the microtask: listeners hear only where it ended.
  nodeLabelled(t.focusManager(), "p")->requestFocus();
  nodeLabelled(t.focusManager(), "q")->requestFocus();
  t.pump();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(moves, 2);
  nodeLabelled(t.focusManager(), "q")->unfocus();
  t.pump();
  EXPECT_EQ(log, (Log{"q -", "group -"}));
  EXPECT_EQ(moves, 3);
  t.focusManager().removeListener(id);
}

TEST(FocusManager, HighlightFollowsTheLastInput) {
  ComponentTester t;
  t.pumpComponent(board({box("a", Rect::fromLTWH(0, 0, 40, 40)),
                         make<Positioned>(StackPosition::fromRect(Rect::fromLTWH(100, 0, 40, 40)),
                                          make<GestureDetector>(GestureCallbacks{.onTap = [] {}}, make<SizedBox>(40.0, 40.0),
                                                                GestureOptions{.behavior = HitTestBehavior::opaque}),
                                          Key::value(std::string("tap")))}));
  FocusManager& m = t.focusManager();
  int changes = 0;
  ListenerId id = m.highlightModeListenable().addListener([&changes] { ++changes; });
  EXPECT_EQ(m.highlightMode(), FocusHighlightMode::pointer);
  t.pressTab();
  EXPECT_EQ(m.highlightMode(), FocusHighlightMode::keyboard);
  t.tap(find::byKey(Key::value(std::string("tap"))), PointerDeviceKind::mouse);
  EXPECT_EQ(m.highlightMode(), FocusHighlightMode::pointer);
  t.pressKey(LogicalKey::shift);
  EXPECT_EQ(m.highlightMode(), FocusHighlightMode::keyboard);
  EXPECT_EQ(changes, 3);
  m.highlightModeListenable().removeListener(id);
}

}  // namespace focus_manager_test
}  // namespace ve
