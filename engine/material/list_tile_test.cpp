/*
 * Builds list rows and cards in a component tester and checks their geometry, text styles, input
 * handling, semantics and painted colours. The helper screen() gives the tests shared ground: the
 * child starts at the top left and is stretched to the full 400 width, so expected positions are
 * plain sums of paddings and sizes. Expected colours are read from the same light theme that the
 * components are drawn with. Tests that pump more than once keep one tester, so focus and counters
 * carry over from one step to the next.
 */
#include "engine/material/list_tile.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/card.h"
#include "engine/material/state_layer.h"
#include "engine/material/theme.h"
#include "engine/rendering/render_paragraph.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace list_tile_test {

// Shared by the tests as both the input theme and the source of expected colours, so no scheme
// colour has to be repeated here as a literal.
const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));

// `child` at the top of a 400-wide screen under the theme, on the scheme's surface.
ComponentRef screen(ComponentRef child, ThemeRef theme = kLight) {
  // The column leaves the child its own height while stretch forces its width to 400. The opaque
  // box behind it gives translucent state layers a known colour to blend over.
  return make<Theme>(theme, make<ColoredBox>(theme->colorScheme.surface,
                                             make<Column>(std::vector<ComponentRef>{child},
                                                          FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch})));
}

// Where the text's own box starts (its paint bounds reach a little further for the glyphs).
double textLeft(ComponentTester& t, const std::string& text) {
  // Maps the box's own origin to screen coordinates, which allows exact comparison with layout
  // sums.
  return t.renderBoxOf(find::text(text))->localToGlobal({0, 0}).dx;
}

// Colours that differ by at most one step per channel (blending rounds).
::testing::AssertionResult near(Color a, Color b) {
  // Visits blue, green, red and alpha in turn. Each channel becomes an int before the subtraction,
  // so 0x10 against 0x11 gives -1 and passes instead of wrapping round as unsigned.
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int((a.argb >> shift) & 0xff) - int((b.argb >> shift) & 0xff)) > 1)
      return ::testing::AssertionFailure() << std::hex << a.argb << " vs " << b.argb;
  return ::testing::AssertionSuccess();
}

// The width of 24 is the middle term in the title positions expected below.
ComponentRef leadingBox() { return make<SizedBox>(24.0, 24.0, make<Icon>("settings_remote", 24.0)); }

TEST(ListTile, HeightFollowsTheLinesAndDensity) {
  struct Case {
    const char* name;
    bool subtitle;
    bool dense;
    double height;
  };
  // A dense row loses 8 whatever its line count: 56 becomes 48 and 72 becomes 64.
  for (const Case& c : {Case{"one line", false, false, 56}, Case{"two lines", true, false, 72},
                        Case{"dense one line", false, true, 48}, Case{"dense two lines", true, true, 64}}) {
    SCOPED_TRACE(c.name);
    // A fresh tester for each case keeps one case's tree from affecting the next.
    ComponentTester t({400, 300});
    t.pumpComponent(screen(make<ListTile>(ListTileOptions{
        .leading = leadingBox(),
        .title = make<Text>("Title"),
        .subtitle = c.subtitle ? make<Text>("Subtitle") : nullptr,
        .dense = c.dense,
    })));
    EXPECT_EQ(t.globalRect(find::byType<ListTile>()), Rect::fromLTWH(0, 0, 400, c.height));
  }
}

TEST(ListTile, LaysOutPartsWithTheThemesPaddingAndGap) {
  ComponentTester t({400, 300});
  // Kept in a variable and passed as an lvalue, so the same options can build the row again under
  // the second theme.
  ListTileOptions row{.leading = leadingBox(), .title = make<Text>("Title"), .trailing = make<Text>("9+")};
  t.pumpComponent(screen(make<ListTile>(row)));
  // Material 3: 16 before the leading part, 16 between it and the title, 24 after the trailing.
  const Rect leading = t.globalRect(find::byType<Icon>());
  EXPECT_EQ(leading.left, 16);
  // Padding 16, leading box 24 and gap 16 put the title at 56.
  EXPECT_EQ(textLeft(t, "Title"), 16 + 24 + 16);
  const RenderBox* trailing = t.renderBoxOf(find::text("9+"));
  // Adds the box's width to its origin to get the right edge, which must be at 376.
  EXPECT_EQ(trailing->localToGlobal({trailing->size().width, 0}).dx, 400 - 24);
  EXPECT_EQ(leading.center().dy, 28);  // centred in the 56-high row

  // The theme's padding (the suite's 4 left and right) replaces the default.
  auto themed = std::make_shared<const ThemeData>(ThemeData::fromSeed(
      Color(0xff3d5afe), Brightness::light, ThemeOverrides{.listTile = {.contentPadding = EdgeInsets(4, 0, 4, 0)}}));
  t.pumpComponent(screen(make<ListTile>(row), themed));
  EXPECT_EQ(t.globalRect(find::byType<Icon>()).left, 4);
  // Only the padding is overridden, so the default gap of 16 still applies and the title moves
  // from 56 to 44.
  EXPECT_EQ(textLeft(t, "Title"), 4 + 24 + 16);
}

TEST(ListTile, DefaultTextStylesAndTheirStates) {
  const ColorScheme& s = kLight->colorScheme;
  const TextTheme& type = kLight->textTheme;
  struct Case {
    const char* name;
    bool enabled;
    bool selected;
    Color title;
    Color subtitle;
  };
  // Selection and disabling each give both texts one colour. The disabled subtitle fades from
  // onSurface, not from its usual onSurfaceVariant.
  for (const Case& c : {Case{"plain", true, false, s.onSurface, s.onSurfaceVariant},
                        Case{"selected", true, true, s.primary, s.primary},
                        Case{"disabled", false, false, s.onSurface.withOpacity(0.38), s.onSurface.withOpacity(0.38)}}) {
    SCOPED_TRACE(c.name);
    ComponentTester t({400, 300});
    t.pumpComponent(screen(make<ListTile>(ListTileOptions{.title = make<Text>("Title"),
                                                          .subtitle = make<Text>("Subtitle"),
                                                          .onTap = [] {},
                                                          .enabled = c.enabled,
                                                          .selected = c.selected})));
    auto* title = dynamic_cast<RenderParagraph*>(t.renderBoxOf(find::text("Title")));
    auto* subtitle = dynamic_cast<RenderParagraph*>(t.renderBoxOf(find::text("Subtitle")));
    // The casts give null if a found box is not a paragraph; the assertion ends the test before
    // either pointer is used.
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(title->style().style.fontSize, type.bodyLarge.fontSize);
    EXPECT_EQ(subtitle->style().style.fontSize, type.bodyMedium.fontSize);
    EXPECT_EQ(title->style().style.color, c.title);
    EXPECT_EQ(subtitle->style().style.color, c.subtitle);
  }
}

TEST(ListTile, TapEnterAndSpaceActivateAnEnabledRowOnly) {
  ComponentTester t({400, 300});
  int taps = 0;
  // Rows of both kinds share one counter by reference, so a call from the disabled row would show
  // up in the same total.
  auto row = [&](bool enabled) {
    return screen(make<ListTile>(
        ListTileOptions{.title = make<Text>("Open"), .onTap = [&] { ++taps; }, .enabled = enabled}));
  };
  t.pumpComponent(row(true));
  t.tap(find::text("Open"));
  EXPECT_EQ(taps, 1);
  // Focus has to reach the row first, because the key presses below are meant for the focused
  // component.
  t.pressTab();
  EXPECT_TRUE(t.isFocused(find::byType<ListTile>()));
  t.pressKey(LogicalKey::enter);
  t.pressKey(LogicalKey::space);
  // One tap, one Enter and one Space make three.
  EXPECT_EQ(taps, 3);

  // The row still has focus from the Tab above when it is rebuilt as disabled. The final check
  // therefore covers losing that focus as well as Tab not giving it back.
  t.pumpComponent(row(false));
  t.tap(find::text("Open"));
  t.pressTab();
  t.pressKey(LogicalKey::enter);
  EXPECT_EQ(taps, 3);
  EXPECT_FALSE(t.isFocused(find::byType<ListTile>()));
}

TEST(ListTile, SaysItsTextsAsOneNodeAndIsAButtonWhenTappable) {
  ComponentTester t({400, 300});
  t.enableSemantics();
  auto rows = [](bool enabled) {
    return screen(make<Column>(std::vector<ComponentRef>{
        make<ListTile>(ListTileOptions{.title = make<Text>("Plain"), .subtitle = make<Text>("Row")}),
        make<ListTile>(ListTileOptions{.title = make<Text>("Open"), .onTap = [] {}, .enabled = enabled}),
    }));
  };
  t.pumpComponent(rows(true));
  // Title and subtitle are joined by a line break into one label. The row without onTap carries
  // neither the button nor the enabled flag.
  EXPECT_EQ(t.dumpSemantics({.rects = false}),
            "root\n  label=\"Plain\\nRow\"\n  button enabled label=\"Open\"\n");
  t.pumpComponent(rows(false));
  // Disabling keeps the button role and only turns the enabled state off.
  EXPECT_NE(t.findOneSemantics({.label = "Open", .button = true, .enabled = false}), nullptr);
}

TEST(ListTile, WashesWithTheStateLayerWhileHoveredPressedOrKeyboardFocused) {
  const ColorScheme& s = kLight->colorScheme;
  // The expected wash is onSurface at the layer's opacity, blended over the opaque surface.
  const Color hovered = s.surface.blendedWith(s.onSurface.withOpacity(kHoveredStateLayerOpacity));
  const Color focused = s.surface.blendedWith(s.onSurface.withOpacity(kFocusedStateLayerOpacity));
  ComponentTester t({400, 300});
  t.pumpComponent(screen(make<ListTile>(ListTileOptions{.title = make<Text>("Open"), .onTap = [] {}})));
  // Halfway down the 56-high row and well right of the short title, so no glyph colours the
  // sample.
  const Offset blank{300, 28};
  EXPECT_EQ(t.colorAt(blank), s.surface);
  t.hover(find::byType<ListTile>());
  EXPECT_TRUE(near(t.colorAt(blank), hovered));
  t.hoverAway();
  // Exact equality works here because nothing is blended once the layer is gone.
  EXPECT_EQ(t.colorAt(blank), s.surface);

  // Pressed while the finger is down.
  t.sendPointer(PointerEvent{.phase = PointerPhase::down, .kind = PointerDeviceKind::touch, .pointerId = 1,
                             .position = {200, 28}, .scrollDelta = {}, .buttons = 1, .timeStampMicros = 0});
  t.pump();
  EXPECT_TRUE(near(t.colorAt(blank), focused));  // pressed and focused share an opacity
  // The same pointerId ties this release to the press above.
  t.sendPointer(PointerEvent{.phase = PointerPhase::up, .kind = PointerDeviceKind::touch, .pointerId = 1,
                             .position = {200, 28}, .scrollDelta = {}, .buttons = 0, .timeStampMicros = 1000});
  t.pump();
  // The wash is gone after the tap, so a touch leaves no visible focus behind.
  EXPECT_EQ(t.colorAt(blank), s.surface);

  // Focus shows when the keyboard moved it.
  t.pressTab();
  // Fatal, since the colour below says nothing about focus if the row does not have it.
  ASSERT_TRUE(t.isFocused(find::byType<ListTile>()));
  EXPECT_TRUE(near(t.colorAt(blank), focused));
}

TEST(Card, DrawsTheElevatedCardWithItsMarginRadiusAndShadow) {
  const ColorScheme& s = kLight->colorScheme;
  ComponentTester t({400, 300});
  t.enableSemantics();
  // The text sits at the bottom right, away from the points sampled for the card's colour.
  t.pumpComponent(
      screen(make<Card>(make<SizedBox>(std::nullopt, 100.0, make<Align>(Alignment::bottomRight(), make<Text>("Note"))))));
  const Rect card = t.globalRect(find::byType<Card>());
  // The card's box includes its margin: 100 of content plus 4 above and 4 below is 108.
  EXPECT_EQ(card, Rect::fromLTWH(0, 0, 400, 108));
  // Margin 4 around a surfaceContainerLow surface (no tint in Material 3's card).
  EXPECT_EQ(t.colorAt({200, 60}), s.surfaceContainerLow);
  // Corner radius 12: the corner pixel lies outside the rounding, an inner one inside.
  EXPECT_NE(t.colorAt({5, 5}), s.surfaceContainerLow);
  // With margin 4 and radius 12 the corner arc is centred on (16, 16). The point (5, 5) is about
  // 15.6 away from it, beyond the radius.
  EXPECT_EQ(t.colorAt({16, 16}), s.surfaceContainerLow);
  // Elevation 1 casts a shadow just below the card.
  EXPECT_NE(t.colorAt({200, 104.5}), s.surface);
  EXPECT_NE(t.findOneSemantics({.label = "Note"}), nullptr);

  // What the card is given replaces the theme's.
  t.pumpComponent(screen(make<Card>(make<SizedBox>(std::nullopt, 100.0),
                                    CardOptions{.color = s.primary, .elevation = 0.0, .margin = EdgeInsets::all(10)})));
  // 100 of content plus a margin of 10 on both sides.
  EXPECT_EQ(t.globalRect(find::byType<Card>()).height(), 120);
  EXPECT_EQ(t.colorAt({200, 60}), s.primary);
  // The card's surface ends at 110, so this point is in the margin, where elevation 0 leaves no
  // shadow.
  EXPECT_EQ(t.colorAt({200, 112}), s.surface);
}

}  // namespace list_tile_test
}  // namespace ve
