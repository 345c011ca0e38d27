// The buttons by state: what each shows (fill and state layer at a point of its surface),
// how it answers pointer and keys, and what it says to assistive technology.
#include "engine/material/buttons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/components/basic/align.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/text.h"
#include "engine/material/focus_ring.h"
#include "engine/material/icon_button.h"
#include "engine/material/material_app.h"
#include "engine/material/scaffold.h"
#include "engine/material/tooltip.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace buttons_test {

using namespace std::chrono_literals;

// Both the app under test and the expected colours are taken from this one theme, so a change to
// how a seed becomes a scheme moves both together.
const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));

// Wraps the button in a whole app, since it reads its theme from above and its tooltip and focus
// need the app around it. Center lets the button take its own size, which the size and
// surface-point checks rely on. The mode is fixed to light so that no platform brightness setting
// can choose another theme.
ComponentRef app(ComponentRef home, ThemeRef theme = kLight) {
  MaterialAppSettings s;
  s.home = make<Scaffold>(nullptr, make<Center>(std::move(home)));
  s.theme = std::move(theme);
  s.themeMode = ThemeMode::light;
  return make<MaterialApp>(std::move(s));
}

// Compares blue, green and red (shifts 0, 8 and 16) and leaves out alpha. The tolerance is per
// channel and absorbs rounding in the blends: 0x10 against 0x12 passes, 0x10 against 0x13 does
// not.
bool near(Color a, Color b, int tolerance = 2) {
  auto ch = [](Color c, int shift) { return int((c.argb >> shift) & 0xff); };
  for (int shift : {0, 8, 16})
    if (std::abs(ch(a, shift) - ch(b, shift)) > tolerance) return false;
  return true;
}

// Used in failure messages only. Eight digits and the terminator fit well inside the 16 bytes.
std::string hex(Color c) {
  char s[16];
  std::snprintf(s, sizeof s, "%08X", unsigned(c.argb));
  return s;
}

enum class Kind { filled, outlined, text, icon };

// Builds any kind from the same arguments so that tests can loop over kinds. A null onPressed
// gives a disabled button. The icon kind shows an icon in place of the label "Send", so its width
// does not depend on text.
ComponentRef button(Kind kind, std::function<void()> onPressed, ButtonOptions options = {}) {
  switch (kind) {
    case Kind::filled: return make<FilledButton>(std::move(onPressed), make<Text>("Send"), std::move(options));
    case Kind::outlined: return make<OutlinedButton>(std::move(onPressed), make<Text>("Send"), std::move(options));
    case Kind::text: return make<TextButton>(std::move(onPressed), make<Text>("Send"), std::move(options));
    case Kind::icon: return make<IconButton>("send", std::move(onPressed), std::move(options));
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return nullptr;
}

// Matches by dynamic_cast, so any class derived from ButtonStyleButton is found, whatever its
// kind. The tests keep one button in each tree, so the match is unambiguous; a comparison of two
// buttons uses two testers.
Finder theButton() {
  return find::byPredicate("a button", [](const Element& e) { return dynamic_cast<const ButtonStyleButton*>(&e.component()); });
}

// A point on the button's surface clear of its label and icon.
Offset surfacePoint(ComponentTester& t, Kind kind) {
  // Both points lie on a middle line of the button, where rounded corners cannot cut them off. An
  // icon fills the centre, so its point sits just under the top edge: for a 40 by 40 button, 20
  // across and 3.5 down. A label runs along the middle, so the other kinds are read 6 in from the
  // left, within the padding.
  const Rect r = t.globalRect(theButton());
  return kind == Kind::icon ? Offset(r.center().dx, r.top + 3.5) : Offset(r.left + 6, r.center().dy);
}

// What is done to the button before its colour is read. The value disabled causes no input: the
// button is built without a callback instead.
enum class Drive { none, hover, keyboardFocus, touchHeld, disabled };

// Brings the button into the wanted state and lets its animations finish, so it must run after
// pumpComponent and before any colour is read.
void drive(ComponentTester& t, Drive d) {
  switch (d) {
    case Drive::hover: t.hover(theButton()); break;
    case Drive::keyboardFocus: t.pressTab(); break;
    // Only the down event is sent. With no up to follow, the button is still pressed when the
    // colour is sampled.
    case Drive::touchHeld: {
      PointerEvent down;
      down.phase = PointerPhase::down;
      down.kind = PointerDeviceKind::touch;
      down.pointerId = 7;
      down.position = t.globalRect(theButton()).center();
      t.sendPointer(down);
      break;
    }
    default: break;
  }
  t.pump(400ms);  // the ripple has spread over the whole button
  t.pump();
}

// Each case names a kind, an input and a function that works out the expected colour from the
// scheme, so no colour is written out by hand. A fresh tester per case keeps hover, focus or a
// held touch from leaking into the next one.
TEST(Buttons, EachKindShowsItsMaterial3ColoursInEachState) {
  using Expect = std::function<Color(const ColorScheme&)>;
  // The state layer is the content colour laid thinly over the fill. At 0.08, a channel of 100
  // under one of 200 comes to 108.
  auto layer = [](Color base, Color content, double opacity) { return base.blendedWith(content.withOpacity(opacity)); };
  struct Case {
    const char* name;
    Kind kind;
    Drive drive;
    Expect expected;
  };
  // Kinds without a fill are expected to show the surface behind them, so their layers are blended
  // onto s.surface.
  const Case cases[] = {
      {"filled", Kind::filled, Drive::none, [](const ColorScheme& s) { return s.primary; }},
      {"filled hovered", Kind::filled, Drive::hover, [&](const ColorScheme& s) { return layer(s.primary, s.onPrimary, 0.08); }},
      {"filled focused", Kind::filled, Drive::keyboardFocus, [&](const ColorScheme& s) { return layer(s.primary, s.onPrimary, 0.10); }},
      {"filled pressed", Kind::filled, Drive::touchHeld, [&](const ColorScheme& s) { return layer(s.primary, s.onPrimary, 0.10); }},
      {"filled disabled", Kind::filled, Drive::disabled, [&](const ColorScheme& s) { return layer(s.surface, s.onSurface, 0.12); }},
      {"outlined", Kind::outlined, Drive::none, [](const ColorScheme& s) { return s.surface; }},
      {"outlined hovered", Kind::outlined, Drive::hover, [&](const ColorScheme& s) { return layer(s.surface, s.primary, 0.08); }},
      {"outlined pressed", Kind::outlined, Drive::touchHeld, [&](const ColorScheme& s) { return layer(s.surface, s.primary, 0.10); }},
      {"text focused", Kind::text, Drive::keyboardFocus, [&](const ColorScheme& s) { return layer(s.surface, s.primary, 0.10); }},
      {"text disabled", Kind::text, Drive::disabled, [](const ColorScheme& s) { return s.surface; }},
      {"icon", Kind::icon, Drive::none, [](const ColorScheme& s) { return s.surface; }},
      {"icon hovered", Kind::icon, Drive::hover, [&](const ColorScheme& s) { return layer(s.surface, s.onSurfaceVariant, 0.08); }},
      {"icon focused", Kind::icon, Drive::keyboardFocus, [&](const ColorScheme& s) { return layer(s.surface, s.onSurfaceVariant, 0.10); }},
      {"icon pressed", Kind::icon, Drive::touchHeld, [&](const ColorScheme& s) { return layer(s.surface, s.onSurfaceVariant, 0.10); }},
      {"icon disabled and hovered", Kind::icon, Drive::hover, [](const ColorScheme& s) { return s.surface; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentTester t({300, 200});
    // A case is disabled by its drive or by the word "disabled" in its name. "icon disabled and
    // hovered" depends on the name, because its drive is already taken by hover; renaming it would
    // enable the button.
    const bool enabled = c.drive != Drive::disabled && std::string(c.name).find("disabled") == std::string::npos;
    // The cast gives both branches of the conditional one type, as a lambda and nullptr share
    // none. The nullptr then becomes an empty function.
    t.pumpComponent(app(button(c.kind, enabled ? std::function<void()>([] {}) : nullptr)));
    drive(t, c.drive);
    const Color seen = t.colorAt(surfacePoint(t, c.kind));
    const Color want = c.expected(kLight->colorScheme);
    EXPECT_TRUE(near(seen, want)) << "saw " << hex(seen) << ", want " << hex(want);
  }
}

// One counter runs through the whole sequence, so each expectation also shows that the steps
// before it added nothing extra.
TEST(Buttons, EnabledButtonsAnswerPointerEnterAndSpaceButNotKeyRepeats) {
  for (Kind kind : {Kind::filled, Kind::outlined, Kind::text, Kind::icon}) {
    int presses = 0;
    ComponentTester t({300, 200});
    t.pumpComponent(app(button(kind, [&] { ++presses; })));
    t.tap(theButton());
    EXPECT_EQ(presses, 1);
    t.tap(theButton(), PointerDeviceKind::mouse);
    EXPECT_EQ(presses, 2);
    // Keys go to the focused node, so focus has to be on the button before Enter and Space can
    // press it.
    t.pressTab();
    ASSERT_NE(t.focusedNode(), nullptr);
    t.pressKey(LogicalKey::enter);
    t.pressKey(LogicalKey::space, 0, /*repeats=*/3);
    // Enter brings the count from 2 to 3 and Space to 4. The three repeats of Space add nothing;
    // if they counted, this would be 7.
    EXPECT_EQ(presses, 4);
    t.hover(theButton());
    EXPECT_EQ(t.mouseCursor(), MouseCursor::click);
  }
}

// With onPressed null, the long-press callback is the only thing that could raise the count, so
// this also shows that having one does not make the button enabled.
TEST(Buttons, ADisabledIconButtonIgnoresTapsAndKeysAndSaysItIsDisabled) {
  int presses = 0;
  ComponentTester t({300, 200});
  t.enableSemantics();
  t.pumpComponent(app(make<IconButton>("pause", nullptr, ButtonOptions{.onLongPress = [&] { ++presses; }, .tooltip = "Pause"})));
  t.tap(theButton());
  t.tap(theButton(), PointerDeviceKind::mouse);
  t.pressTab();
  EXPECT_FALSE(t.isFocused(theButton()));  // it cannot take focus: Enter and Space reach no button
  // Sent although nothing on the button has focus, to show that the keys find no other way to it.
  t.pressKey(LogicalKey::enter);
  t.pressKey(LogicalKey::space);
  EXPECT_EQ(presses, 0);
  t.hover(theButton());
  EXPECT_NE(t.mouseCursor(), MouseCursor::click);
  // The node is looked up by tooltip, role and disabled state together, so it must say all three
  // at once.
  const SemanticsNode* node = t.findOneSemantics({.tooltip = "Pause", .button = true, .enabled = false});
  ASSERT_NE(node, nullptr) << t.dumpSemantics();
  // Searches the whole tree, so no second node, such as one from the tooltip, may claim to be
  // enabled.
  EXPECT_TRUE(t.findSemantics({.enabled = true}).empty());
  // Nor can assistive technology press it.
  EXPECT_FALSE(node->canTap);
  EXPECT_FALSE(t.binding().pipelineOwner().performSemanticsTap(node->id));
  EXPECT_EQ(presses, 0);
}

// The counterpart of the disabled case: the same icon and tooltip, now with a callback, must give
// one node that is both described and pressable.
TEST(Buttons, AnEnabledIconButtonSaysItsTooltipAsAnEnabledButtonThatAssistiveTechnologyCanPress) {
  int presses = 0;
  ComponentTester t({300, 200});
  t.enableSemantics();
  t.pumpComponent(app(make<IconButton>("pause", [&] { ++presses; }, ButtonOptions{.tooltip = "Pause"})));
  const SemanticsNode* node = t.findOneSemantics({.tooltip = "Pause", .button = true, .enabled = true});
  ASSERT_NE(node, nullptr) << t.dumpSemantics();
  // The node covers exactly the button's default 40 by 40 box, so the tooltip adds no area around
  // it.
  EXPECT_EQ(node->rect.size(), Size(40, 40));
  // The tooltip takes in the button, and with it the button's press.
  EXPECT_TRUE(node->canTap);
  EXPECT_TRUE(t.binding().pipelineOwner().performSemanticsTap(node->id));
  EXPECT_EQ(presses, 1);
  // The id that stands for no node must be refused rather than press something.
  EXPECT_FALSE(t.binding().pipelineOwner().performSemanticsTap(kNoSemanticsId));
  // The tooltip component is found by its exact type and tells its message.
  const Element* tooltip = t.findOne(find::byType<Tooltip>());
  ASSERT_NE(tooltip, nullptr);
  // The static_cast is sound because byType matched the exact type.
  EXPECT_EQ(static_cast<const Tooltip&>(tooltip->component()).message(), "Pause");
}

// Expected sizes per kind and density, each laid out in its own tester.
TEST(Buttons, SizesFollowTheMaterial3MinimumsAndTheVisualDensity) {
  struct Case {
    Kind kind;
    std::optional<VisualDensity> density;
    Size size;  // a width of 0: wider than the minimum, by the label
  };
  const Case cases[] = {
      {Kind::icon, std::nullopt, {40, 40}},
      {Kind::icon, VisualDensity::compact(), {32, 32}},
      {Kind::icon, VisualDensity::comfortable(), {36, 36}},
      {Kind::text, std::nullopt, {64, 40}},  // "Send" is narrower than the minimum
      {Kind::filled, std::nullopt, {0, 40}},
      {Kind::filled, VisualDensity::compact(), {0, 32}},
  };
  for (const Case& c : cases) {
    ComponentTester t({300, 200});
    t.pumpComponent(app(button(c.kind, [] {}, ButtonOptions{.visualDensity = c.density})));
    const Size size = t.globalRect(theButton()).size();
    EXPECT_EQ(size.height, c.size.height);
    // The filled button's width depends on the measured label, so only its height is compared
    // here; the padding check below covers its width.
    if (c.size.width > 0) {
      EXPECT_EQ(size.width, c.size.width);
    }
  }
  // The filled button's padding (24 a side) shrinks by 2 a side per step of density.
  ComponentTester standard({300, 200}), compact({300, 200});
  standard.pumpComponent(app(button(Kind::filled, [] {})));
  compact.pumpComponent(app(button(Kind::filled, [] {}, ButtonOptions{.visualDensity = VisualDensity::compact()})));
  // Compact is two steps down, which also takes the height from 40 to 32. Each side's padding goes
  // from 24 to 20, so the two sides together lose 8. Subtracting the widths cancels the label,
  // which is the same in both.
  EXPECT_DOUBLE_EQ(standard.globalRect(theButton()).width() - compact.globalRect(theButton()).width(), 8);
}

// Samples one point in the ring's band before focus, after Tab and after a click elsewhere. Only
// the middle reading may show the ring's colour.
TEST(Buttons, TheFocusRingShowsAfterKeysAndNotAfterAPointerPress) {
  ComponentTester t({300, 200});
  t.pumpComponent(app(button(Kind::filled, [] {})));
  const Rect r = t.globalRect(theButton());
  // The ring lies outside the button, beyond a gap, so half the ring's width past that gap is the
  // middle of its line, clear of softened edges.
  const Offset ring(r.left - kFocusRingGap - kFocusRingWidth / 2, r.center().dy);
  const Color secondary = kLight->colorScheme.secondary;
  EXPECT_FALSE(near(t.colorAt(ring), secondary));
  t.pressTab();
  t.pump();
  EXPECT_TRUE(near(t.colorAt(ring), secondary)) << hex(t.colorAt(ring));
  // A click elsewhere switches to pointer highlighting: still focused, no ring.
  PointerEvent click;
  click.phase = PointerPhase::down;
  // Near the corner of the 300 by 200 view, well away from the centred button, so the click does
  // not press it.
  click.position = {5, 5};
  t.sendPointer(click);
  click.phase = PointerPhase::up;
  t.sendPointer(click);
  t.pump();
  // Focus must survive the click; otherwise the missing ring below would only show that focus was
  // lost.
  EXPECT_NE(t.focusedNode(), nullptr);
  EXPECT_FALSE(near(t.colorAt(ring), secondary)) << hex(t.colorAt(ring));
}

// Checks the order in which a look is chosen: the button's own style, then the theme's entry for
// its kind. Unmistakable colours stand in for the scheme's, so a fallback to the default would
// show.
TEST(Buttons, TheThemeRecordStylesEachKindAndTheButtonsOwnStyleWins) {
  ThemeOverrides o;
  o.textButton.foregroundColor = Color(0xff00aa00);
  o.filledButton.backgroundColor = Color(0xff0000aa);
  const ThemeRef theme = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light, o));
  {
    ComponentTester t({300, 200});
    t.pumpComponent(app(button(Kind::filled, [] {}), theme));
    EXPECT_TRUE(near(t.colorAt(surfacePoint(t, Kind::filled)), Color(0xff0000aa)));
  }
  {
    ComponentTester t({300, 200});
    // The theme still asks for blue here, so seeing red proves that the button's own style comes
    // first.
    t.pumpComponent(app(button(Kind::filled, [] {}, ButtonOptions{.style = ButtonStyle{.backgroundColor = Color(0xffaa0000)}}), theme));
    EXPECT_TRUE(near(t.colorAt(surfacePoint(t, Kind::filled)), Color(0xffaa0000)));
  }
  {
    // The text button's label takes the theme's foreground colour.
    ComponentTester t({300, 200});
    t.pumpComponent(app(make<TextButton>([] {}, make<Text>("IIII")), theme));
    const Element* label = t.findOne(find::text("IIII"));
    ASSERT_NE(label, nullptr);
    // The lookup starts at the label, so it finds the text style in force where the label is
    // drawn, below whatever the button sets.
    const DefaultTextStyle* style = static_cast<const BuildContext*>(label)->findInherited<DefaultTextStyle>();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->style.color, Color(0xff00aa00));
  }
}

}  // namespace buttons_test
}  // namespace ve
