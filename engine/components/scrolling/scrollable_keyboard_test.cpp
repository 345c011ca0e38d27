// The scrolling keys reach a scrollable through focus: from itself or whatever is focused inside
// it, after that has had its chance, and the innermost scrollable around the focus first. The
// page's primary vertical scrollable takes what nobody focused used.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/components/basic/flex.h"
#include "engine/components/focus/focus.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/navigation/page_route.h"
#include "engine/components/scrolling/single_child_scroll_view.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace scrollable_keyboard_test {

using namespace scroll_test;

constexpr double kStart = 500;

ComponentRef focusBox(const std::shared_ptr<FocusNode>& node, double height, FocusNode::KeyHandler onKey = {}) {
  return make<Focus>(make<SizedBox>(std::nullopt, height), FocusOptions{.node = node, .onKeyEvent = std::move(onKey)});
}

// A 400 x 300 screen: the primary "main" view (its top 20 pixels a focusable box, then rows),
// a 100 high "side" list beside the page's flow, and a focusable box under both, outside any
// scrollable.
struct TwoScrollables {
  std::shared_ptr<FocusNode> inMain = std::make_shared<FocusNode>("in main");
  std::shared_ptr<FocusNode> outside = std::make_shared<FocusNode>("outside");
  FocusNode::KeyHandler mainBoxKeys;
  ComponentTester t{{400, 300}};
  std::shared_ptr<ScrollPosition> main, side;

  void pump() {
    std::vector<ComponentRef> mainRows{focusBox(inMain, 20, mainBoxKeys)};
    for (int i = 0; i < 60; ++i) mainRows.push_back(make<SizedBox>(std::nullopt, 50.0, make<Text>("Main " + std::to_string(i))));
    t.pumpComponent(make<Column>(std::vector<ComponentRef>{
        make<Expanded>(make<SingleChildScrollView>(make<Column>(std::move(mainRows)), SingleChildScrollViewOptions{.primary = true})),
        make<SizedBox>(std::nullopt, 100.0, rowsList(100, {.primary = false})),
        focusBox(outside, 20),
    }));
    main = t.scrollPositionOf(find::byType<SingleChildScrollView>());
    side = t.scrollPositionOf(find::byType<ListView>());
    main->jumpTo(kStart);
    side->jumpTo(kStart);
    t.pump();
  }
};

// Presses the mouse at `at` and lets it go.
void click(ComponentTester& t, Offset at) {
  PointerEvent e;
  e.kind = PointerDeviceKind::mouse;
  e.position = at;
  e.buttons = primaryButton;
  e.phase = PointerPhase::down;
  t.sendPointer(e);
  e.phase = PointerPhase::up;
  e.buttons = 0;
  t.sendPointer(e);
  t.pump();
}

TEST(ScrollableKeyboard, KeysMoveTheScrollableAroundTheFocusOrElseThePrimaryOne) {
  enum class Focused { insideMain, sideList, outside, nothing };
  enum class Moves { main, side, none };
  struct Case {
    LogicalKey key;
    Focused focused;
    Moves moves;
  };
  const Case cases[] = {
      {LogicalKey::arrowDown, Focused::insideMain, Moves::main},
      {LogicalKey::pageUp, Focused::insideMain, Moves::main},
      {LogicalKey::end, Focused::insideMain, Moves::main},
      {LogicalKey::arrowLeft, Focused::insideMain, Moves::none},
      {LogicalKey::arrowDown, Focused::sideList, Moves::side},
      {LogicalKey::pageUp, Focused::sideList, Moves::side},
      {LogicalKey::home, Focused::sideList, Moves::side},
      {LogicalKey::arrowDown, Focused::outside, Moves::main},
      {LogicalKey::pageDown, Focused::outside, Moves::main},
      {LogicalKey::home, Focused::outside, Moves::main},
      {LogicalKey::arrowDown, Focused::nothing, Moves::main},
      {LogicalKey::end, Focused::nothing, Moves::main},
      {LogicalKey::arrowRight, Focused::nothing, Moves::none},
  };
  const std::map<Focused, const char*> names{{Focused::insideMain, "focus inside main"},
                                             {Focused::sideList, "side list pressed"},
                                             {Focused::outside, "focus outside both"},
                                             {Focused::nothing, "nothing focused"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(names.at(c.focused)) + ", key " + std::to_string(int(c.key)));
    TwoScrollables s;
    s.pump();
    switch (c.focused) {
      case Focused::insideMain: s.inMain->requestFocus(); break;
      case Focused::sideList: click(s.t, {200, 230}); break;  // on a row of the side list
      case Focused::outside: s.outside->requestFocus(); break;
      case Focused::nothing: break;
    }
    s.t.pump();
    if (c.focused == Focused::sideList) {
      EXPECT_TRUE(s.t.isFocused(find::byType<ListView>()));
    }
    s.t.pressKey(c.key);
    settle(s.t, 20);
    EXPECT_EQ(s.main->pixels() != kStart, c.moves == Moves::main);
    EXPECT_EQ(s.side->pixels() != kStart, c.moves == Moves::side);
  }
}

TEST(ScrollableKeyboard, AFocusedDescendantThatUsesAKeyKeepsIt) {
  TwoScrollables s;
  // Like a text field: the vertical arrows move its caret.
  s.mainBoxKeys = [](FocusNode&, const KeyEvent& e) {
    const bool caret = e.key == LogicalKey::arrowDown || e.key == LogicalKey::arrowUp;
    return caret ? KeyEventResult::handled : KeyEventResult::ignored;
  };
  s.pump();
  s.inMain->requestFocus();
  s.t.pressKey(LogicalKey::arrowDown);
  settle(s.t, 20);
  EXPECT_EQ(s.main->pixels(), kStart);
  s.t.pressKey(LogicalKey::pageDown);
  settle(s.t, 20);
  EXPECT_GT(s.main->pixels(), kStart);
  EXPECT_EQ(s.side->pixels(), kStart);
}

// An outer vertical view whose first 200 pixels are an inner vertical list of 10 rows (range 0 to
// 300), then a focusable box.
TEST(ScrollableKeyboard, TheInnermostScrollableAroundTheFocusScrollsFirst) {
  auto box = std::make_shared<FocusNode>("box");
  ComponentTester t({400, 300});
  t.pumpComponent(make<SingleChildScrollView>(
      make<Column>(std::vector<ComponentRef>{
          make<SizedBox>(std::nullopt, 200.0, rowsList(10, {.primary = false})),
          make<Focus>(make<SizedBox>(400.0, 40.0), FocusOptions{.node = box}),
          make<SizedBox>(std::nullopt, 1000.0),
      }),
      SingleChildScrollViewOptions{.primary = true}));
  auto outer = t.scrollPositionOf(find::byType<SingleChildScrollView>());
  auto inner = t.scrollPositionOf(find::byType<ListView>());

  // A press on the inner list focuses it, not the view around it.
  click(t, {200, 100});
  EXPECT_TRUE(t.isFocused(find::byType<ListView>()));
  t.pressKey(LogicalKey::arrowDown);
  settle(t, 20);
  EXPECT_EQ(inner->pixels(), 50);
  EXPECT_EQ(outer->pixels(), 0);
  // At its end the inner list lets the key go on to the view around it.
  t.pressKey(LogicalKey::end);
  settle(t, 20);
  t.pressKey(LogicalKey::arrowDown);
  settle(t, 20);
  EXPECT_EQ(inner->pixels(), 300);
  EXPECT_EQ(outer->pixels(), 50);

  // A press on something focusable leaves the focus to it; one beside it focuses the outer view.
  box->requestFocus();
  t.pump();
  const Rect boxRect = box->rect();
  click(t, boxRect.center());
  EXPECT_TRUE(box->hasPrimaryFocus());
  click(t, {200, boxRect.bottom + 20});
  EXPECT_TRUE(t.isFocused(find::byType<SingleChildScrollView>()));
  EXPECT_FALSE(t.isFocused(find::byType<ListView>()));
  // The wheel moves what it is over but takes no focus.
  t.scrollWheel(find::byType<ListView>(), {0, -120});
  EXPECT_TRUE(t.isFocused(find::byType<SingleChildScrollView>()));
  EXPECT_FALSE(t.isFocused(find::byType<ListView>()));
}

// Each page has its own primary list: the keys that nobody focused used go to the current
// page's, not to the one beneath it.
TEST(ScrollableKeyboard, UnclaimedKeysGoToThePrimaryListOfTheCurrentPage) {
  GlobalKey nav;
  ComponentTester t({400, 300});
  t.pumpComponent(make<Navigator>(
      [] { return std::make_shared<BuilderPageRoute>([](BuildContext&) { return rowsList(100); }, RouteSettings{"/", {}}); },
      std::vector<std::shared_ptr<NavigatorObserver>>{}, nav));
  auto first = t.scrollPositionOf(find::byType<ListView>());
  t.pressKey(LogicalKey::arrowDown);
  settle(t, 20);
  EXPECT_EQ(first->pixels(), 50);

  nav.currentState<NavigatorState>()->push(
      std::make_shared<BuilderPageRoute>([](BuildContext&) { return rowsList(100, {}, Key::value(std::string("second"))); },
                                         RouteSettings{"second", {}}));
  settle(t, 40);
  auto second = t.scrollPositionOf(find::byKey(Key::value(std::string("second"))));
  ASSERT_TRUE(second);
  ASSERT_NE(second, first);
  t.pressKey(LogicalKey::pageDown);
  settle(t, 20);
  EXPECT_EQ(first->pixels(), 50);
  EXPECT_EQ(second->pixels(), 240);
}

}  // namespace scrollable_keyboard_test
}  // namespace ve
