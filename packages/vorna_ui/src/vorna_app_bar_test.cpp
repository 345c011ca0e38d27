/*
 * Checks the bar in two layers. The fitting tests call fit() and withMenu() directly on lists
 * written as short words, which items() parses and words() prints back, so that a case reads as
 * plain text on both sides. The other tests lay out a real bar in an app, most of them through
 * BarFixture, and drive it by width changes, taps, keys and semantics. Requests for hints are
 * caught by a hook on VornaHints. That hook is shared by all tests, so whoever sets it puts the
 * previous one back.
 */
#include "packages/vorna_ui/src/vorna_app_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/observable_value.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/icon_button.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"
#include "engine/material/popup_menu_item.h"
#include "engine/material/scaffold.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/theme.h"
#include "packages/vorna_ui/src/vorna_hints.h"
#include "packages/vorna_ui/src/vorna_tokens.h"

namespace vorna_ui {
namespace vorna_app_bar_test {

using namespace std::chrono_literals;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The screen reader test looks the title up by its first word, so that word must not turn up in
// another label of the app.
const std::string kTitle = "Vorna Suite Remote Control";

// ---- Fitting, over lists written as words ----------------------------------------------------
// A capital letter is a BarAction of that label, "hints" the bar's own action, "x" another
// component, "s10" a spacer 10 wide and "s" a spacer without a width.
ve::ComponentRef item(const std::string& word) {
  if (word == "hints") return ve::make<BarAction>(VornaAppBar::kHintsIcon, VornaAppBar::kHintsLabel);
  if (word == "x") return ve::make<ve::Icon>("info");
  // This has to be tested before the numbered spacers: the text after a bare "s" is empty, which
  // atof would read as a width of 0 instead of no width at all.
  if (word == "s") return ve::make<ve::SizedBox>(std::nullopt, 10.0);
  if (word[0] == 's') return ve::make<ve::SizedBox>(std::atof(word.c_str() + 1), std::nullopt);
  // Any other word becomes the label, so a label must not begin with a small "s", which the line
  // above takes for a spacer.
  return ve::make<BarAction>("star", word);
}

std::vector<ve::ComponentRef> items(const std::string& words) {
  // Extraction splits at white space, so an empty string gives an empty list.
  std::vector<ve::ComponentRef> list;
  std::istringstream in(words);
  for (std::string w; in >> w;) list.push_back(item(w));
  return list;
}

// Whether `c` is the menu button in its slot.
bool isMenu(const ve::ComponentRef& c) {
  // Follows the nesting barActionSlot() builds: box, centre, button. Each step goes on only if the
  // one before matched, so an ordinary spacer ends the search early.
  const auto* slot = dynamic_cast<const ve::SizedBox*>(c.get());
  const auto* centre = slot ? dynamic_cast<const ve::Center*>(slot->child.get()) : nullptr;
  return centre && centre->child && centre->child->isExactly<ve::PopupMenuButton>();
}

std::string words(const std::vector<ve::ComponentRef>& list) {
  std::string out;
  for (const auto& c : list) {
    // The reverse of item(). The question mark stays for a component none of the checks knows, so
    // that it shows up in a failed comparison instead of vanishing.
    std::string w = "?";
    if (const auto* a = dynamic_cast<const BarAction*>(c.get())) w = a->label == VornaAppBar::kHintsLabel ? "hints" : a->label;
    if (c->isExactly<ve::Icon>()) w = "x";
    if (const auto* s = dynamic_cast<const ve::SizedBox*>(c.get())) w = s->width ? "s" + std::to_string(int(*s->width)) : "s";
    // This check comes last because the menu's slot is itself a SizedBox and would otherwise read
    // "s48".
    if (isMenu(c)) w = "More";
    out += (out.empty() ? "" : " ") + w;
  }
  return out;
}

TEST(VornaAppBarFit, ShowsWhatFitsAndPutsTheTailOfTheActionsInTheMenu) {
  struct Case {
    const char* name;
    const char* all;
    double width;
    const char* shown;
    const char* hidden;
    const char* bar;  // the bar's trailing components, the menu in its place
  };
  // The limits follow from 24 for the title plus the counted widths: one action needs 24 + 48 =
  // 72, five need 24 + 240 = 264, and two actions with a 10 spacer need 24 + 96 + 10 = 130. The
  // cases sit on these limits or just below them.
  const Case cases[] = {
      {"the hints action alone fits at 72", "hints", 72, "hints", "", "hints"},
      {"just below 72 it moves into the menu", "hints", 71.9, "", "hints", "More"},
      {"nothing fits a width that is not a number", "A hints", kNaN, "", "A hints", "More"},
      {"too narrow for any action: other components stay", "A hints x", 50, "x", "A hints", "More x"},
      {"two actions, the hints action and another component at 200", "A B hints x", 200, "A x", "B hints", "A More x"},
      {"four actions and the hints action at 248", "A B C D hints", 248, "A B C", "D hints", "A B C More"},
      {"the same five exactly fit at 264", "A B C D hints", 264, "A B C D hints", "", "A B C D hints"},
      {"spacers count their width, 0 without one", "A s10 hints s", 130, "A s10 hints s", "", "A s10 hints s"},
      {"spacers keep their room when the actions move", "A s10 hints s", 129.9, "s10 s", "A hints", "s10 More s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ve::ComponentRef> all = items(c.all);
    const VornaAppBar::Split split = VornaAppBar::fit(all, c.width);
    EXPECT_EQ(words(split.shown), c.shown);
    EXPECT_EQ(words(split.hidden), c.hidden);
    // The same split goes on into withMenu(), so one row covers both the choice and the menu's
    // place.
    EXPECT_EQ(words(VornaAppBar::withMenu(all, split.shown, split.hidden)), c.bar);
  }
}

TEST(VornaAppBarFit, HiddenIsAlwaysATailOfTheActionsAndOtherComponentsStayAtEveryWidth) {
  // The lists put other components before, between and after the actions, and the last one holds a
  // single action.
  for (const char* list : {"A B hints x", "A s30 B C hints", "x A s5 B hints s20 x", "hints"}) {
    const std::vector<ve::ComponentRef> all = items(list);
    std::vector<ve::ComponentRef> actions;
    for (const auto& c : all)
      if (dynamic_cast<const BarAction*>(c.get())) actions.push_back(c);
    // A step of 0.5 is exact in binary, so the widths do not drift and the limits, whole numbers
    // here, are hit exactly.
    for (double width = 0; width <= 400; width += 0.5) {
      SCOPED_TRACE(std::string(list) + " at " + std::to_string(width));
      const VornaAppBar::Split split = VornaAppBar::fit(all, width);
      // Stops the test before the next line could step back past the start of the actions.
      ASSERT_LE(split.hidden.size(), actions.size());
      const std::vector<ve::ComponentRef> tail(actions.end() - static_cast<std::ptrdiff_t>(split.hidden.size()), actions.end());
      // References are compared by identity, so these must be the very same components in the same
      // order, not merely equal labels.
      EXPECT_EQ(split.hidden, tail);
      // Shown and hidden together are all of it, the shown in their own order.
      std::vector<ve::ComponentRef> expectShown;
      for (const auto& c : all)
        if (std::find(tail.begin(), tail.end(), c) == tail.end()) expectShown.push_back(c);
      EXPECT_EQ(split.shown, expectShown);
    }
  }
}

// ---- The bar in an app -----------------------------------------------------------------------

ve::Finder iconButton(const std::string& tooltip) {
  // BarAction passes its label on as the button's tooltip, which is what tells one action from
  // another here. The name is captured by value because the finder runs after this function has
  // returned.
  return ve::find::byPredicate("icon button " + tooltip, [tooltip](const ve::Element& e) {
    return e.component().isExactly<ve::IconButton>() && e.componentAs<ve::IconButton>().options.tooltip == tooltip;
  });
}

// The laid-out rect of the one element found (its paint may reach further).
ve::Rect layoutRect(const ve::ComponentTester& t, const ve::Finder& finder) {
  const ve::RenderBox* box = t.renderBoxOf(finder);
  // The box's own origin, mapped to global coordinates. Together with the laid-out size it gives
  // the rect without any overflow of the paint.
  const ve::Offset o = box->localToGlobal({}, nullptr);
  return ve::Rect::fromLTWH(o.dx, o.dy, box->size().width, box->size().height);
}

// Each channel may differ by the tolerance, which allows for rounding and soft edges. Alpha is not
// compared.
bool near(ve::Color a, ve::Color b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A bar of a width the test changes, at the top-left of an app in the suite's light theme. It
// records the contexts the hints were asked for with.
struct BarFixture {
  ve::ComponentTester t;
  // Shared with the builder in the app, so a change made by the test reaches the bar without
  // pumping a new app.
  std::shared_ptr<ve::ObservableValue<double>> width;
  std::vector<ve::BuildContext*> hintsAskedBy;
  VornaHints::ShowHook previousHook;

  explicit BarFixture(double barWidth, std::vector<ve::ComponentRef> actions = {}, ve::Size view = {400, 300})
      : t(view), width(std::make_shared<ve::ObservableValue<double>>(barWidth)) {
    // Set before the app is pumped, so no request is missed. The hook holds a pointer to this
    // fixture, which therefore has to stay where it was built.
    previousHook = VornaHints::setShowHookForTesting([this](ve::BuildContext& c) { hintsAskedBy.push_back(&c); });
    ve::MaterialAppSettings app;
    app.theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
    app.home = ve::make<ve::ListenableBuilder>(width, [w = width, actions](ve::BuildContext&) {
      // Align loosens the screen's constraints. Without it the box would be stretched to the full
      // screen, whatever width was asked for.
      return ve::make<ve::Align>(ve::Alignment::topLeft(),
                                 ve::make<ve::SizedBox>(w->get(), std::nullopt, ve::make<VornaAppBar>(kTitle, actions)));
    });
    t.pumpComponent(ve::make<ve::MaterialApp>(std::move(app)));
  }
  // The hook points into this object, so it has to be gone before the object is.
  ~BarFixture() { VornaHints::setShowHookForTesting(previousHook); }

  void setWidth(double w) {
    // Setting the value only asks for a rebuild; the pump carries it out, so what the caller reads
    // next belongs to the new width.
    width->set(w);
    t.pump();
  }
  bool inlineHints() { return !t.findAll(iconButton(VornaAppBar::kHintsLabel)).empty(); }
  bool more() { return !t.findAll(ve::find::byType<ve::PopupMenuButton>()).empty(); }
  // Whether `context` is the bar's or lies inside it.
  bool insideBar(ve::BuildContext* context) {
    ve::Element* bar = t.findOne(ve::find::byType<VornaAppBar>());
    bool inside = context == bar;
    // The walk goes on while the callback returns true, so it ends at the bar or at the root. The
    // hints are asked for with the layout builder's context, which lies below the bar, so
    // comparing with the bar alone would not do.
    context->visitAncestors([&](ve::BuildContext& a) {
      inside = inside || &a == bar;
      return !inside;
    });
    return inside && context->mounted();
  }
  const ve::ColorScheme& scheme() { return ve::Theme::of(*t.findOne(ve::find::byType<VornaAppBar>())).colorScheme; }
};

TEST(VornaAppBar, ShowsTheHintsButtonFromAWidthOf72AndOnlyTheMoreButtonBelow) {
  BarFixture f(400);
  struct Step {
    double width;
    bool inlineHints;
  };
  // Kept so that the loop can tell a title that was updated from one that was thrown away and
  // built anew.
  ve::Element* titleText = f.t.findOne(ve::find::text(kTitle));
  auto titleLeft = [&] { return layoutRect(f.t, ve::find::text(kTitle)).left; };
  const double left = titleLeft();
  // The limit is 24 + 48 = 72. The steps cross it in both directions, since switching back from
  // the menu must work as well as switching to it.
  for (Step s : {Step{400, true}, Step{72, true}, Step{71.9, false}, Step{72, true}, Step{60, false}, Step{400, true}}) {
    SCOPED_TRACE(s.width);
    f.setWidth(s.width);
    EXPECT_EQ(f.inlineHints(), s.inlineHints);
    EXPECT_EQ(f.more(), !s.inlineHints);
    const ve::Finder trailing = s.inlineHints ? iconButton(VornaAppBar::kHintsLabel) : ve::find::byType<ve::PopupMenuButton>();
    // The button in its 48 slot at the bar's trailing edge.
    const ve::Rect r = layoutRect(f.t, trailing);
    // The button is centred in its 48 slot, so half of what it leaves free lies to its right: a
    // 40-wide button would end 4 before the bar's edge.
    EXPECT_DOUBLE_EQ(r.right, s.width - (VornaAppBar::kActionWidth - r.width()) / 2);
    EXPECT_EQ(f.t.globalRect(ve::find::byType<VornaAppBar>()).height(), VornaAppBar::kHeight);
    // The title is the same element throughout, and stays where it starts.
    EXPECT_EQ(f.t.findOne(ve::find::text(kTitle)), titleText);
    EXPECT_DOUBLE_EQ(titleLeft(), left);
  }
  // The title row's 16 spacer and the 4 of padding before the text.
  EXPECT_DOUBLE_EQ(left, 16 + 4);
  // Any width below 72 would do: the menu button has to exist for the lookup that follows.
  f.setWidth(60);
  const ve::PopupMenuButtonOptions& o = f.t.findOne(ve::find::byType<ve::PopupMenuButton>())->componentAs<ve::PopupMenuButton>().options;
  EXPECT_EQ(o.icon, "more_vert");
  EXPECT_EQ(o.tooltip, "More");
  EXPECT_EQ(o.padding, ve::EdgeInsets::all(8));
  EXPECT_TRUE(o.enabled);
}

TEST(VornaAppBar, AddsItsHintsActionAfterTheLastActionUnlessTheCallerGaveOne) {
  struct Case {
    const char* name;
    std::vector<ve::ComponentRef> actions;
    std::vector<std::string> order;  // the bar's trailing controls, left to right
  };
  // Counts presses of the caller's own action. The loop only looks at the order and presses
  // nothing, so the single tap at the end must bring it to 1.
  int callersHints = 0;
  auto icon = [](const char* name) { return ve::make<ve::Icon>(name); };
  const Case cases[] = {
      {"none", {}, {"Show hints"}},
      {"after the last action, before the rest",
       {icon("info"), ve::make<BarAction>("star", "A"), icon("wifi"), ve::make<BarAction>("star", "B"), icon("info")},
       {"info", "A", "wifi", "B", "Show hints", "info"}},
      {"only other components: first", {icon("wifi")}, {"Show hints", "wifi"}},
      {"the caller's own", {ve::make<BarAction>("help", "Show hints", [&] { ++callersHints; })}, {"Show hints"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarFixture f(400, c.actions);
    std::vector<std::pair<double, std::string>> seen;
    // Buttons and loose icons come from two separate searches, so each is stored with its x
    // position, and sorting by that gives the order on screen.
    for (ve::Element* e : f.t.findAll(ve::find::byType<ve::IconButton>()))
      seen.emplace_back(e->renderBox()->localToGlobal({}, nullptr).dx, e->componentAs<ve::IconButton>().options.tooltip);
    for (ve::Element* e : f.t.findAll(ve::find::byType<ve::Icon>()))
      if (!e->findAncestorComponent<ve::IconButton>())  // not a button's own icon
        seen.emplace_back(e->renderBox()->localToGlobal({}, nullptr).dx, e->componentAs<ve::Icon>().name);
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> order;
    for (const auto& s : seen) order.push_back(s.second);
    EXPECT_EQ(order, c.order);
  }
  // The caller's hints action is the one pressed.
  BarFixture f(400, {ve::make<BarAction>("help", "Show hints", [&] { ++callersHints; })});
  f.t.tap(iconButton(VornaAppBar::kHintsLabel));
  EXPECT_EQ(callersHints, 1);
  // The caller's action ran in place of the bar's own, so VornaHints must not have been asked.
  EXPECT_TRUE(f.hintsAskedBy.empty());
}

TEST(VornaAppBar, AnUnboundedWidthIsTheScreens) {
  // In a row the bar's width is unbounded: it fits its actions to the screen's.
  for (double screen : {72.0, 71.0}) {
    SCOPED_TRACE(screen);
    ve::ComponentTester t({screen, 100});
    ve::MaterialAppSettings app;
    app.theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
    // A row leaves its children's width unbounded, which is the case where the bar turns to the
    // screen's width.
    app.home = ve::make<ve::Row>(std::vector<ve::ComponentRef>{ve::make<VornaAppBar>("T")},
                                 ve::FlexOptions{.crossAxisAlignment = ve::CrossAxisAlignment::start});
    t.pumpComponent(ve::make<ve::MaterialApp>(std::move(app)));
    // On 72 the title's 24 leaves exactly the 48 of the hints action; on 71 it leaves 47, and the
    // action moves into the menu.
    EXPECT_EQ(t.findAll(iconButton(VornaAppBar::kHintsLabel)).size(), screen >= 72 ? 1u : 0u);
    EXPECT_EQ(t.findAll(ve::find::byType<ve::PopupMenuButton>()).size(), screen >= 72 ? 0u : 1u);
  }
}

TEST(VornaAppBar, ChoosingShowHintsInTheMenuAsksForTheHintsAsTheButtonDoes) {
  // Just under the limit of 72, so the hints action is the only one and sits in the menu.
  BarFixture f(71.9);
  f.t.tap(ve::find::byType<ve::PopupMenuButton>(), ve::PointerDeviceKind::mouse);
  f.t.pumpAndSettle();
  const auto rows = f.t.findAll(ve::find::byType<ve::PopupMenuItem>());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(f.t.globalRect(ve::find::byType<ve::PopupMenuItem>()).height(), kVornaMenuRowHeight);
  const auto& circle = f.t.findOne(ve::find::byType<VornaIconCircle>())->componentAs<VornaIconCircle>();
  EXPECT_EQ(circle.icon, VornaAppBar::kHintsIcon);
  EXPECT_EQ(circle.color, f.scheme().primary);
  EXPECT_EQ(circle.size, 40);
  const auto& label = f.t.findOne(ve::find::text(VornaAppBar::kHintsLabel))->componentAs<ve::Text>();
  // Read at the bar, outside the menu. The row looks up its style where it is built, and both must
  // arrive at the same theme.
  const ve::TextStyle titleMedium = ve::Theme::of(*f.t.findOne(ve::find::byType<VornaAppBar>())).textTheme.titleMedium;
  EXPECT_EQ(label.style, titleMedium.merge({.fontWeight = ve::FontWeight::w600}));
  // Opening the menu alone must not ask for hints; only the choice of a row does.
  EXPECT_TRUE(f.hintsAskedBy.empty());

  f.t.tap(ve::find::text(VornaAppBar::kHintsLabel), ve::PointerDeviceKind::mouse);
  f.t.pumpAndSettle();
  ASSERT_EQ(f.hintsAskedBy.size(), 1u);
  EXPECT_TRUE(f.t.findAll(ve::find::byType<ve::PopupMenuItem>()).empty());
  // The menu has closed by now, so a context taken from one of its rows would no longer be
  // mounted. The one received must belong to the bar.
  EXPECT_TRUE(f.insideBar(f.hintsAskedBy[0]));

  // At 72 the same action is an ordinary button again.
  f.setWidth(72);
  f.t.tap(iconButton(VornaAppBar::kHintsLabel), ve::PointerDeviceKind::mouse);
  ASSERT_EQ(f.hintsAskedBy.size(), 2u);
  // Both ways use the context the action was made with, and that element survives the change of
  // width.
  EXPECT_EQ(f.hintsAskedBy[1], f.hintsAskedBy[0]);
}

TEST(VornaAppBar, AScreenReaderMeetsTheTitleOnceAsAHeader) {
  // At 71.9 there is too little room for the title's text, yet the node has to carry the whole
  // title.
  for (double width : {400.0, 71.9}) {
    SCOPED_TRACE(width);
    BarFixture f(width);
    f.t.enableSemantics();
    // Searching for a part of the title would also find a second node made from the text itself,
    // which titleRow() keeps out.
    const auto nodes = f.t.findSemantics({.labelContaining = "Vorna"});
    ASSERT_EQ(nodes.size(), 1u) << f.t.dumpSemantics();
    EXPECT_EQ(nodes[0]->properties.label, kTitle);
    EXPECT_TRUE(nodes[0]->properties.header);
    EXPECT_EQ(f.t.findSemantics({.header = true}).size(), 1u);
  }
}

TEST(VornaAppBar, AnActionWithoutATapShowsADisabledButtonThatTheKeyboardPasses) {
  int refreshed = 0;
  // Delete has no callback and stands first, so the Tab order shows whether it is passed over.
  BarFixture f(400, {ve::make<BarAction>("delete", "Delete"), ve::make<BarAction>("refresh", "Refresh", [&] { ++refreshed; })});
  EXPECT_FALSE(f.t.findOne(iconButton("Delete"))->componentAs<ve::IconButton>().enabled());
  f.t.enableSemantics();
  EXPECT_EQ(f.t.findSemantics({.tooltip = "Delete", .enabled = false}).size(), 1u) << f.t.dumpSemantics();
  // The tap must neither run a neighbour's callback nor upset the Tab order: the next Tab still
  // lands on Refresh.
  f.t.tap(iconButton("Delete"));
  f.t.pressTab();
  EXPECT_TRUE(f.t.isFocused(iconButton("Refresh")));
  f.t.pressTab();
  EXPECT_TRUE(f.t.isFocused(iconButton(VornaAppBar::kHintsLabel)));
  // Refresh had the focus for a moment, but focus alone must not press it.
  EXPECT_EQ(refreshed, 0);
}

// The pixels of `r` (grown by 6) that are near `color`.
int pixelsNear(const ve::ComponentTester& t, ve::Rect r, ve::Color color) {
  // The half added to each coordinate aims at the middle of a pixel. The margin of 6 takes in a
  // ring drawn outside the button's rect, and coordinates left of or above the view are skipped.
  int n = 0;
  for (double y = r.top - 6; y < r.bottom + 6; ++y)
    for (double x = r.left - 6; x < r.right + 6; ++x)
      if (x >= 0 && y >= 0 && near(t.colorAt({x + 0.5, y + 0.5}), color, 8)) ++n;
  return n;
}

TEST(VornaAppBar, TabReachesTheTrailingButtonWithAFocusRingAndEnterPressesIt) {
  {
    BarFixture f(400);
    const ve::Color ring = f.scheme().secondary;
    const ve::Rect button = f.t.globalRect(iconButton(VornaAppBar::kHintsLabel));
    // None of the ring's colour may be there before the focus arrives, otherwise the count after
    // Tab would prove nothing.
    EXPECT_EQ(pixelsNear(f.t, button, ring), 0);
    f.t.pressTab();
    ASSERT_TRUE(f.t.isFocused(iconButton(VornaAppBar::kHintsLabel)));
    // A low bar that asks only for a visible ring, without fixing its width or shape.
    EXPECT_GT(pixelsNear(f.t, button, ring), 20);
    f.t.pressKey(ve::LogicalKey::enter);
    // The count has to be certain before the first entry is read below.
    ASSERT_EQ(f.hintsAskedBy.size(), 1u);
    EXPECT_TRUE(f.insideBar(f.hintsAskedBy[0]));
  }
  {
    // The same walk with the menu button in the trailing place, where Enter opens the menu first
    // and chooses on the second press.
    BarFixture f(71.9);
    const ve::Color ring = f.scheme().secondary;
    const ve::Rect button = f.t.globalRect(ve::find::byType<ve::PopupMenuButton>());
    f.t.pressTab();
    ASSERT_TRUE(f.t.isFocused(ve::find::byType<ve::PopupMenuButton>()));
    EXPECT_GT(pixelsNear(f.t, button, ring), 20);
    f.t.pressKey(ve::LogicalKey::enter);
    // Lets the opening animation finish, so that the row is in place for the next key.
    f.t.pumpAndSettle();
    ASSERT_EQ(f.t.findAll(ve::find::byType<ve::PopupMenuItem>()).size(), 1u);
    // The menu's one row has the focus: Enter chooses it.
    f.t.pressKey(ve::LogicalKey::enter);
    f.t.pumpAndSettle();
    ASSERT_EQ(f.hintsAskedBy.size(), 1u);
    EXPECT_TRUE(f.insideBar(f.hintsAskedBy[0]));
  }
}

}  // namespace vorna_app_bar_test
}  // namespace vorna_ui

namespace vorna_ui {
namespace vorna_app_bar_test {

// The menu stays open over the page when the bar that opened it goes; choosing its row then has
// no bar to show hints for, and does nothing.
TEST(VornaAppBar, ARowChosenAfterTheBarHasGoneDoesNothing) {
  // A tester of its own instead of BarFixture, because here the whole bar has to leave the page
  // while the menu is open.
  ve::ComponentTester t({400, 300});
  int asked = 0;
  const VornaHints::ShowHook previous = VornaHints::setShowHookForTesting([&](ve::BuildContext&) { ++asked; });
  auto showBar = std::make_shared<ve::ObservableValue<bool>>(true);
  ve::MaterialAppSettings app;
  app.theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
  app.home = ve::make<ve::ListenableBuilder>(showBar, [showBar](ve::BuildContext&) -> ve::ComponentRef {
    if (!showBar->get()) return ve::make<ve::SizedBox>(10.0, 10.0);
    // 60 is below the 72 the hints action needs, so that action can only be reached through the
    // menu.
    return ve::make<ve::Align>(ve::Alignment::topLeft(), ve::make<ve::SizedBox>(60.0, std::nullopt, ve::make<VornaAppBar>(kTitle)));
  });
  t.pumpComponent(ve::make<ve::MaterialApp>(std::move(app)));
  t.tap(ve::find::byType<ve::PopupMenuButton>(), ve::PointerDeviceKind::mouse);
  t.pumpAndSettle();
  // Takes the bar away while the menu, which opened over the page, is still up.
  showBar->set(false);
  t.pump();
  // Both conditions must hold for the test to mean anything: the bar is gone and the menu's row
  // can still be tapped.
  ASSERT_TRUE(t.findAll(ve::find::byType<VornaAppBar>()).empty());
  ASSERT_FALSE(t.findAll(ve::find::text(VornaAppBar::kHintsLabel)).empty());
  t.tap(ve::find::text(VornaAppBar::kHintsLabel), ve::PointerDeviceKind::mouse);
  t.pumpAndSettle();
  // The action holds only a weak handle to the bar's context. With the bar gone it yields null, so
  // the row's callback ends without asking for hints.
  EXPECT_EQ(asked, 0);
  // The hook refers to the local counter, so it is taken out before the counter goes out of scope.
  VornaHints::setShowHookForTesting(previous);
}

}  // namespace vorna_app_bar_test
}  // namespace vorna_ui
