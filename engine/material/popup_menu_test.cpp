// The popup menu and its button in an app: where the menu opens, the keyboard, choosing and
// dismissing, and closing it at awkward moments.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/intrinsic.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/navigation/modal_barrier.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"
#include "engine/material/popup_menu_route.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace popup_menu_test {

using namespace std::chrono_literals;

// What the fixture turns into one menu item. The item's value is not kept here: it is the row's
// index in the fixture's list.
struct Row {
  std::string label;
  bool enabled = true;
};

// A screen with the menu button at `buttonAt`, or without it once hidden.
class Screen : public StatefulComponent {
 public:
  Screen(Offset buttonAt, PopupMenuButton::ItemBuilder items, PopupMenuButtonOptions options, Key key)
      : StatefulComponent(std::move(key)), buttonAt(buttonAt), items(std::move(items)), options(std::move(options)) {}
  // Measured from the screen's top-left corner.
  const Offset buttonAt;
  const PopupMenuButton::ItemBuilder items;
  const PopupMenuButtonOptions options;
  std::shared_ptr<StateBase> createState() const override;
};

// Holds whether the button is in the tree. The button's key lives here, so a test can reach the
// button and its state through the screen.
class ScreenState : public State<Screen> {
 public:
  GlobalKey buttonKey;
  // Takes the button away while its menu, which belongs to the navigator's overlay and not to this
  // screen, can stay open. The change shows after the next pump.
  void hideButton() { setState([&] { shown_ = false; }); }

 protected:
  ComponentRef build(BuildContext&) override {
    const Screen& s = component();
    // The expanding box is the stack's only child without a position, so it gives the stack the
    // full screen as its size, with the button there or not, and the button's offset counts from
    // the screen's corner.
    std::vector<ComponentRef> children{SizedBox::expand()};
    if (shown_)
      children.push_back(make<Positioned>(
          StackPosition{s.buttonAt.dx, s.buttonAt.dy, {}, {}, {}, {}},
          make<PopupMenuButton>(s.items, s.options, buttonKey)));
    return make<Stack>(std::move(children));
  }

 private:
  bool shown_ = true;
};

// Defined down here because make_shared needs ScreenState to be a complete type.
std::shared_ptr<StateBase> Screen::createState() const { return std::make_shared<ScreenState>(); }

// An app with one menu button, and a record of what the button reported. The callbacks and the
// item builder hold `this`, so a fixture must stay where it was constructed. The builder reads
// `rows` at the time it is called, so a test may edit them between two openings.
struct MenuFixture {
  ComponentTester t;
  GlobalKey screenKey;
  std::vector<Row> rows;
  // How often the button asked for its items.
  int builds = 0;
  // The values chosen, in order; each is the index of a row.
  std::vector<int> selected;
  int canceled = 0;

  explicit MenuFixture(std::vector<Row> menuRows, Offset buttonAt = {20, 20}, Size view = {400, 300})
      : t(view), rows(std::move(menuRows)) {
    PopupMenuButtonOptions options;
    options.tooltip = "More";
    // Every item carries an int, so the cast holds; a value of another type would throw
    // std::bad_any_cast here.
    options.onSelected = [this](const std::any& v) { selected.push_back(std::any_cast<int>(v)); };
    options.onCanceled = [this] { ++canceled; };
    auto items = [this](BuildContext&) {
      ++builds;
      std::vector<PopupMenuItemRef> items;
      // The index counts disabled rows too, so values stay tied to positions in `rows` whichever
      // rows can be chosen.
      for (size_t i = 0; i < rows.size(); ++i)
        items.push_back(make<PopupMenuItem>(int(i), make<Text>(rows[i].label),
                                            PopupMenuItemOptions{.height = 48, .enabled = rows[i].enabled}));
      return items;
    };
    MaterialAppSettings app;
    app.home = make<Screen>(buttonAt, items, options, screenKey);
    t.pumpComponent(make<MaterialApp>(std::move(app)));
  }

  ScreenState& screen() { return *screenKey.currentState<ScreenState>(); }
  Finder button() { return find::byKey(screen().buttonKey); }
  // The state pointer is dereferenced unchecked, so this may be called only while the button is in
  // the tree, not after hideButton has taken effect.
  PopupMenuButtonState& buttonState() { return *screen().buttonKey.currentState<PopupMenuButtonState>(); }
  // Recognises the menu by its IntrinsicWidth. Another one anywhere in the app would count as a
  // menu here and make menuRect ambiguous.
  bool menuShown() { return !t.findAll(find::byType<IntrinsicWidth>()).empty(); }
  Rect menuRect() { return t.globalRect(find::byType<IntrinsicWidth>()); }
  // Opens with the mouse, which leaves the focus highlight off, and then lets the fade finish so
  // that positions and colours are final.
  void open() {
    t.tap(button(), PointerDeviceKind::mouse);
    t.pumpAndSettle();
  }
  // Tab to the button and open the menu with Enter.
  void openWithKeyboard() {
    t.pressTab();
    // A failed ASSERT returns from this helper only, not from the test, so callers still check for
    // themselves that the menu opened.
    ASSERT_TRUE(t.isFocused(button()));
    t.pressKey(LogicalKey::enter);
    t.pumpAndSettle();
  }
  // The row showing `label`.
  static Finder row(std::string label) {
    // Matches a row only when its content is itself a Text, as the fixture builds it; a label
    // wrapped in another component would not be found.
    return find::byPredicate("row " + label, [label](const Element& e) {
      if (!e.component().isExactly<PopupMenuItem>()) return false;
      const auto* text = dynamic_cast<const Text*>(e.componentAs<PopupMenuItem>().content.get());
      return text && text->text == label;
    });
  }
  // The label of the row that has the focus ("" for none).
  std::string focusedRowLabel() {
    // Looks rows up by label, so labels must differ within a menu. The findAll check comes first
    // so that isFocused is asked only about rows on the screen; with the menu closed the result is
    // "" as well.
    for (const Row& r : rows)
      if (!t.findAll(row(r.label)).empty() && t.isFocused(row(r.label))) return r.label;
    return "";
  }
};

// Rows that are all enabled, for tests where only the labels matter.
std::vector<Row> labels(std::initializer_list<const char*> names) {
  std::vector<Row> rows;
  for (const char* n : names) rows.push_back({n, true});
  return rows;
}

struct PlacementCase {
  const char* name;
  Offset buttonAt;  // the 40 x 40 button's top-left, in a 400 x 300 view
  std::vector<Row> rows;
  Rect expected;
};

TEST(PopupMenu, OpensAtItsButtonInsideTheScreen) {
  const auto three = labels({"Copy", "Paste", "Delete"});
  // Three rows of 48 and the menu's padding of 8 above and below: 160.
  const double h3 = 3 * 48 + 16;
  std::vector<Row> tall;
  for (int i = 0; i < 12; ++i) tall.push_back({"Row " + std::to_string(i), true});
  // The expected numbers follow from the 40 wide button: at x 300 its right edge is 340, so a menu
  // of the minimum width 112 starts at 228. Low on the screen, the top moves up to 300 - 8 - 160 =
  // 132. Twelve rows would need 12 * 48 + 16 = 592, but only 300 - 2 * 8 = 284 fits.
  const PlacementCase cases[] = {
      {"left half: left edges meet, tops meet", {20, 30}, three, Rect::fromLTWH(20, 30, 112, h3)},
      {"right half: right edges meet", {300, 30}, three, Rect::fromLTWH(340 - 112, 30, 112, h3)},
      {"at the left edge: kept 8 in", {0, 30}, three, Rect::fromLTWH(8, 30, 112, h3)},
      {"low on the screen: moved up to stay 8 above the bottom", {20, 240}, three,
       Rect::fromLTWH(20, 300 - 8 - h3, 112, h3)},
      {"taller than the screen: as tall as the screen allows", {300, 30}, tall, Rect::fromLTWH(228, 8, 112, 284)},
      {"a long label widens it, up to the maximum", {20, 30},
       labels({"A label far too long to fit in the widest menu there is"}), Rect::fromLTWH(20, 30, 280, 48 + 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new app for each case, so no open menu or focus carries over to the next.
    MenuFixture f(c.rows, c.buttonAt);
    f.open();
    ASSERT_TRUE(f.menuShown());
    EXPECT_EQ(f.menuRect(), c.expected);
  }
}

// Opening a menu repaints the menu's area and the button's, not the screen beneath them (the
// overlay that holds both only gained an entry), and leaves the pixels a full paint leaves.
TEST(PopupMenu, OpeningRepaintsOnlyTheMenuAndTheButton) {
  MenuFixture f(labels({"Copy", "Paste", "Delete"}), {300, 30});
  const Rect button = f.t.globalRect(f.button());
  f.t.tap(f.button(), PointerDeviceKind::mouse);
  // Starts with the frame of the tap itself and then grows by each frame of the opening, so a
  // single frame that painted too much is enough to fail.
  Rect repainted = f.t.lastFrame().repainted;
  // 20 frames of 16 ms are 320 ms, well past the 150 ms the menu takes to come in.
  for (int i = 0; i < 20; ++i) {
    f.t.pump(std::chrono::milliseconds(16));
    repainted = repainted.expandToInclude(f.t.lastFrame().repainted);
  }
  ASSERT_TRUE(f.menuShown());
  // The shadow of a raised surface reaches a few pixels past it.
  const Rect allowed = f.menuRect().expandToInclude(button).inflate(16);
  // Without this the next check could pass for nothing, since an empty area lies within any other.
  EXPECT_FALSE(repainted.isEmpty());
  // The intersection equals the whole repainted area only if none of that area lies outside the
  // allowed one.
  EXPECT_EQ(repainted.intersect(allowed), repainted) << "repainted " << repainted.left << "," << repainted.top
                                                     << " to " << repainted.right << "," << repainted.bottom;

  const PixelBuffer opened = f.t.capture();
  // Making the view one pixel wider and then restoring it forces a full paint at the original
  // size, to compare with the picture built up from partial repaints. The check on the repainted
  // area confirms that the paint really was full.
  ViewMetrics m;
  m.physicalSize = {401, 300};
  f.t.setMetrics(m);
  m.physicalSize = {400, 300};
  f.t.setMetrics(m);
  EXPECT_EQ(f.t.lastFrame().repainted, Rect(0, 0, 400, 300));
  const PixelBuffer painted = f.t.capture();
  int differing = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) differing += opened.colorAt(x, y) != painted.colorAt(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST(PopupMenu, AWidthBetweenTheLimitsFollowsTheWidestRow) {
  MenuFixture f(labels({"Short", "A somewhat longer row"}));
  f.open();
  const double width = f.menuRect().width();
  // Strictly between the theme's limits of 112 and 280, so neither limit decided the width and the
  // label did.
  EXPECT_GT(width, 112);
  EXPECT_LT(width, 280);
  // Every row spans the menu.
  for (Element* row : f.t.findAll(find::byType<PopupMenuItem>())) EXPECT_EQ(row->renderBox()->size().width, width);
}

TEST(PopupMenu, ATallMenuScrollsToItsLastRow) {
  std::vector<Row> tall;
  for (int i = 0; i < 12; ++i) tall.push_back({"Row " + std::to_string(i), true});
  MenuFixture f(tall, {20, 30});
  f.open();
  auto position = f.t.scrollPositionOf(find::byType<IntrinsicWidth>());
  ASSERT_TRUE(position);
  // The content is 592 high and 284 of it shows, which leaves 308 to scroll.
  EXPECT_DOUBLE_EQ(position->maxScrollExtent(), 12 * 48 + 16 - 284);
  // The last rows are a drag away.
  f.t.drag(find::text("Row 3"), {0, -400}, 5, PointerDeviceKind::touch);
  // The drag of 400 is longer than the 308 available, so after settling the list must rest exactly
  // at its end.
  f.t.pumpAndSettle();
  EXPECT_DOUBLE_EQ(position->pixels(), position->maxScrollExtent());
  f.t.tap(find::text("Row 11"));
  f.t.pumpAndSettle();
  EXPECT_EQ(f.selected, std::vector<int>{11});
}

TEST(PopupMenu, TheKeyboardBringsTheRowItMovesToIntoView) {
  std::vector<Row> tall;
  for (int i = 0; i < 12; ++i) tall.push_back({"Row " + std::to_string(i), true});
  MenuFixture f(tall, {20, 30});
  f.openWithKeyboard();
  auto position = f.t.scrollPositionOf(find::byType<IntrinsicWidth>());
  ASSERT_TRUE(position);
  const double max = 12 * 48 + 16 - 284;
  // One key press and the scroll offset expected after it. The steps build on each other, so their
  // order matters.
  struct Step {
    LogicalKey key;
    double pixels;
  };
  const Step steps[] = {
      {LogicalKey::end, max},      // the last row and the padding below it
      {LogicalKey::arrowDown, 0},  // wraps to the first, and the padding above it
      {LogicalKey::arrowDown, 0},  // row 1 is in view already
      {LogicalKey::arrowUp, 0},
      {LogicalKey::arrowUp, max},  // wraps to the last
      {LogicalKey::home, 0},
  };
  for (const Step& s : steps) {
    // The offset is read right after the key, without settling, so a reveal that took several
    // frames to scroll would fail here.
    f.t.pressKey(s.key);
    EXPECT_DOUBLE_EQ(position->pixels(), s.pixels);
  }
  // Row 5 (8 + 5 * 48 = 248 to 296) is below the 284 shown: it comes up to the bottom edge.
  for (int i = 0; i < 5; ++i) f.t.pressKey(LogicalKey::arrowDown);
  // The count starts at Row 0, where Home, the last step above, left the focus.
  EXPECT_EQ(f.focusedRowLabel(), "Row 5");
  EXPECT_DOUBLE_EQ(position->pixels(), 296 - 284);
}

TEST(PopupMenu, TheArrowKeysMoveBetweenEnabledRowsAndEnterChooses) {
  MenuFixture f({{"Cut", false}, {"Copy", true}, {"Paste", false}, {"Delete", true}, {"Share", true}});
  f.openWithKeyboard();
  ASSERT_TRUE(f.menuShown());
  EXPECT_EQ(f.focusedRowLabel(), "Copy");  // the first enabled row
  struct Step {
    LogicalKey key;
    const char* focused;
  };
  const Step steps[] = {
      {LogicalKey::arrowDown, "Delete"},  // over the disabled row
      {LogicalKey::arrowDown, "Share"},
      {LogicalKey::arrowDown, "Copy"},  // wraps, over the disabled first row
      {LogicalKey::arrowUp, "Share"},   // wraps back
      {LogicalKey::home, "Copy"},
      {LogicalKey::end, "Share"},
      {LogicalKey::arrowUp, "Delete"},
  };
  // Each step starts from the row the previous one reached, beginning at "Copy".
  for (const Step& s : steps) {
    f.t.pressKey(s.key);
    EXPECT_EQ(f.focusedRowLabel(), s.focused);
  }
  f.t.pressKey(LogicalKey::enter);
  f.t.pumpAndSettle();
  EXPECT_FALSE(f.menuShown());
  // Delete's value is its index among all five rows, 3, not its place among the enabled ones.
  EXPECT_EQ(f.selected, std::vector<int>{3});
  EXPECT_EQ(f.canceled, 0);
  EXPECT_TRUE(f.t.isFocused(f.button()));
}

TEST(PopupMenu, TheOpenFutureCompletesWithTheChosenValueOrEmpty) {
  MenuFixture f(labels({"Copy", "Paste"}));
  // Calls the button's state instead of tapping, to get hold of the future. The button's callbacks
  // run on this path too, as `selected` shows below.
  Future<std::any> chosen = f.buttonState().showButtonMenu();
  f.t.pumpAndSettle();
  f.t.tap(find::text("Paste"));
  f.t.pumpAndSettle();
  ASSERT_TRUE(chosen.isComplete());
  EXPECT_EQ(std::any_cast<int>(chosen.value()), 1);
  EXPECT_EQ(f.selected, std::vector<int>{1});

  Future<std::any> dismissed = f.buttonState().showButtonMenu();
  f.t.pumpAndSettle();
  f.t.pressKey(LogicalKey::escape);
  f.t.pumpAndSettle();
  ASSERT_TRUE(dismissed.isComplete());
  // A dismissal still completes the future, but with an empty std::any; casting that to int would
  // throw, so it is tested with has_value.
  EXPECT_FALSE(dismissed.value().has_value());
  EXPECT_EQ(f.canceled, 1);
}

TEST(PopupMenu, EscapeAndATapOutsideCloseItAndTheFocusReturnsToTheButton) {
  enum class Close { escape, tapOutside };
  for (Close how : {Close::escape, Close::tapOutside}) {
    SCOPED_TRACE(how == Close::escape ? "escape" : "tap outside");
    MenuFixture f(labels({"Copy", "Paste"}));
    f.openWithKeyboard();
    ASSERT_TRUE(f.menuShown());
    // The focus has to have left the button first, or the check at the end would prove nothing
    // about its return.
    EXPECT_FALSE(f.t.isFocused(f.button()));
    if (how == Close::escape) {
      f.t.pressKey(LogicalKey::escape);
    } else {
      // The menu covers 20 to 132 in both directions (two rows of 48 and 16 of padding make 112),
      // so most of the barrier is free of it.
      f.t.tap(find::byType<ModalBarrier>(), PointerDeviceKind::mouse);
    }
    f.t.pumpAndSettle();
    EXPECT_FALSE(f.menuShown());
    EXPECT_EQ(f.canceled, 1);
    EXPECT_TRUE(f.selected.empty());
    EXPECT_TRUE(f.t.isFocused(f.button()));
  }
}

TEST(PopupMenu, RowsAreBuiltAnewEachTimeItOpens) {
  MenuFixture f(labels({"Mute"}));
  f.open();
  // Still one, so the builder ran for the opening and not when the button itself was built.
  EXPECT_EQ(f.builds, 1);
  f.t.pressKey(LogicalKey::escape);
  f.t.pumpAndSettle();
  // Changed while the menu is closed and without rebuilding the button; only a new call of the
  // builder can pick it up.
  f.rows[0].label = "Unmute";
  f.open();
  EXPECT_EQ(f.builds, 2);
  EXPECT_EQ(f.t.findAll(find::text("Unmute")).size(), 1u);
  EXPECT_TRUE(f.t.findAll(find::text("Mute")).empty());
}

TEST(PopupMenu, ADisabledRowCannotBeChosen) {
  MenuFixture f({{"Copy", true}, {"Paste", false}});
  Future<std::any> chosen = f.buttonState().showButtonMenu();
  f.t.pumpAndSettle();
  f.t.tap(find::text("Paste"));
  f.t.pumpAndSettle();
  EXPECT_TRUE(f.menuShown());  // the tap neither chose nor reached the barrier
  EXPECT_FALSE(chosen.isComplete());
  EXPECT_TRUE(f.selected.empty());
}

// Assistive technology presses rows through their semantics nodes, which name them by their text.
TEST(PopupMenu, AssistiveTechnologyChoosesAnEnabledRowAndCannotChooseADisabledOne) {
  MenuFixture f({{"Copy", true}, {"Paste", false}});
  f.t.enableSemantics();
  Future<std::any> chosen = f.buttonState().showButtonMenu();
  f.t.pumpAndSettle();
  // Both nodes are looked up while the menu is open, since their ids are what the presses below
  // need.
  const SemanticsNode* paste = f.t.findOneSemantics({.label = "Paste", .button = true});
  const SemanticsNode* copy = f.t.findOneSemantics({.label = "Copy", .button = true});
  ASSERT_NE(paste, nullptr) << f.t.dumpSemantics();
  ASSERT_NE(copy, nullptr) << f.t.dumpSemantics();
  // The disabled row goes first: its press must be refused and leave the menu open, because
  // choosing Copy closes it.
  EXPECT_FALSE(f.t.binding().pipelineOwner().performSemanticsTap(paste->id));
  EXPECT_TRUE(f.t.binding().pipelineOwner().performSemanticsTap(copy->id));
  f.t.pumpAndSettle();
  ASSERT_TRUE(chosen.isComplete());
  EXPECT_EQ(std::any_cast<int>(chosen.value()), 0);
}

TEST(PopupMenu, AMenuWithoutEnabledRowsStillClosesWithEscape) {
  MenuFixture f({{"Copy", false}, {"Paste", false}});
  f.openWithKeyboard();
  ASSERT_TRUE(f.menuShown());
  f.t.pressKey(LogicalKey::arrowDown);  // nowhere to go
  EXPECT_EQ(f.focusedRowLabel(), "");
  // No row holds the focus here, so Escape must work without one.
  f.t.pressKey(LogicalKey::escape);
  f.t.pumpAndSettle();
  EXPECT_FALSE(f.menuShown());
  EXPECT_EQ(f.canceled, 1);
  EXPECT_TRUE(f.t.isFocused(f.button()));
}

TEST(PopupMenu, RowsAreEnabledOrDisabledButtonsNamedByTheirText) {
  MenuFixture f({{"Copy", true}, {"Paste", false}});
  f.t.enableSemantics();
  EXPECT_EQ(f.t.findSemantics({.tooltip = "More", .button = true, .enabled = true}).size(), 1u);
  f.open();
  // Exactly one node for each row: the label and the button role sit on the same node, with no
  // second button beside it.
  EXPECT_EQ(f.t.findSemantics({.label = "Copy", .button = true, .enabled = true}).size(), 1u);
  EXPECT_EQ(f.t.findSemantics({.label = "Paste", .button = true, .enabled = false}).size(), 1u);
}

TEST(PopupMenu, TheFocusedRowIsHighlightedOnlyForTheKeyboard) {
  MenuFixture f(labels({"Copy", "Paste"}));
  f.open();  // by mouse: the first row has the focus but does not show it
  // Opening left the pointer over the button at 20 to 60, and the first row now spans 28 to 76
  // there; its hover layer would spoil the comparison of colours.
  f.t.hoverAt({380, 280});  // the mouse was left over the first row
  ASSERT_EQ(f.focusedRowLabel(), "Copy");
  // Samples 4 in from the row's corner, inside the 12 of side padding, so it reads the row's
  // background and not its label.
  auto inside = [&](const char* label) { return f.t.globalRect(MenuFixture::row(label)).topLeft() + Offset{4, 4}; };
  // Paste has neither focus nor hover at this point, which makes it the reference for an unmarked
  // row.
  const Color plain = f.t.colorAt(inside("Paste"));
  EXPECT_EQ(f.t.colorAt(inside("Copy")), plain);
  f.t.pressKey(LogicalKey::arrowDown);  // now the keyboard drives: the focused row shows it
  ASSERT_EQ(f.focusedRowLabel(), "Paste");
  EXPECT_NE(f.t.colorAt(inside("Paste")), plain);
  EXPECT_EQ(f.t.colorAt(inside("Copy")), plain);
}

TEST(PopupMenu, ClosingWhileItComesInOrAfterTheButtonLeftIsSafe) {
  {
    MenuFixture f(labels({"Copy"}));
    f.t.tap(f.button(), PointerDeviceKind::mouse);
    // 16 ms into a 150 ms entrance, so the pop has to turn a running animation around.
    f.t.pump(16ms);  // the fade has begun
    ASSERT_TRUE(f.menuShown());
    EXPECT_TRUE(f.t.navigator()->pop());
    f.t.pumpAndSettle();
    EXPECT_FALSE(f.menuShown());
    // A pop without a value counts as closing without a choice.
    EXPECT_EQ(f.canceled, 1);
  }
  {
    MenuFixture f(labels({"Copy"}));
    Future<std::any> chosen = f.buttonState().showButtonMenu();
    f.t.pumpAndSettle();
    f.screen().hideButton();
    // After this the button's state is gone, yet the open menu must still take a choice and
    // complete the future obtained before.
    f.t.pumpAndSettle();
    f.t.tap(find::text("Copy"));
    f.t.pumpAndSettle();
    ASSERT_TRUE(chosen.isComplete());
    EXPECT_EQ(std::any_cast<int>(chosen.value()), 0);
    EXPECT_TRUE(f.selected.empty());  // the button is gone: nobody to tell
  }
}

}  // namespace popup_menu_test
}  // namespace ve
