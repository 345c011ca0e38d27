/*
 * Checks how a theme is built from a seed or a scheme with overrides, how state-dependent entries
 * resolve, and how two themes blend. Most expected colours are read from the scheme in use instead
 * of being written out, so the cases pin which colour role an entry takes and at what opacity, not
 * the palette itself. The exact numbers that do appear, such as sizes, widths and elevations, are
 * the defaults or overrides under test.
 */
#include "engine/material/theme_data.h"

#include <gtest/gtest.h>

#include "engine/material/dynamic_color/tonal_spot_scheme.h"
#include "engine/material/theme_fields.h"

namespace ve {
namespace theme_data_test {

constexpr Color kSeed{0xff3d5afe};
using S = ControlState;

// The overrides touch a few entries of different kinds, so that each can be checked beside a
// neighbour that was left unset.
TEST(ThemeData, EveryComponentEntryIsSetAndOverridesWinEntryByEntry) {
  ThemeOverrides o;
  o.appBar.backgroundColor = Color(0xff112233);
  o.appBar.titleTextStyle = TextStyle{.fontWeight = FontWeight::w600};
  o.textTheme = TextTheme{.titleLarge = {.fontWeight = FontWeight::w700}};
  o.popupMenu.elevation = 6.0;
  o.iconTheme = IconThemeData{.size = 20.0};
  const ThemeData t = ThemeData::fromSeed(kSeed, Brightness::light, o);
  const ColorScheme& s = t.colorScheme;

  // allSet only asks whether each entry holds a value; which value it holds is checked further
  // down for a few of them.
  EXPECT_TRUE(allSet(t.appBar) && allSet(t.inputDecoration) && allSet(t.dialog) && allSet(t.searchBar));
  EXPECT_TRUE(allSet(t.filledButton) && allSet(t.outlinedButton) && allSet(t.textButton) && allSet(t.elevatedButton) &&
              allSet(t.segmentedButton) && allSet(t.iconButton));
  EXPECT_TRUE(allSet(t.card) && allSet(t.switchTheme) && allSet(t.checkbox) && allSet(t.chip) && allSet(t.popupMenu) &&
              allSet(t.bottomSheet) && allSet(t.snackBar) && allSet(t.listTile) && allSet(t.scrollbar));
  // All but the tooltip's text style, which stays unset when the app sets none, so that
  // components drawing in the tooltip's look can choose their own fallback.
  TooltipTheme tooltip = t.tooltip;
  EXPECT_FALSE(tooltip.textStyle);
  // An empty style still counts as set, so filling it into this copy lets allSet check the
  // tooltip's remaining entries.
  tooltip.textStyle = TextStyle{};
  EXPECT_TRUE(allSet(tooltip));
  ThemeOverrides withTooltipText;
  withTooltipText.tooltip.textStyle = TextStyle{.fontSize = 20.0};
  // A style the app does set must survive the step that withholds the default one.
  EXPECT_EQ(ThemeData::fromSeed(kSeed, Brightness::light, withTooltipText).tooltip.textStyle->fontSize, 20.0);

  EXPECT_EQ(*t.appBar.backgroundColor, Color(0xff112233));
  EXPECT_EQ(*t.appBar.elevation, 0.0);  // unset: the Material 3 default
  // A set entry replaces the default whole: the title style has no size of its own.
  EXPECT_EQ(t.appBar.titleTextStyle->fontWeight, FontWeight::w600);
  EXPECT_FALSE(t.appBar.titleTextStyle->fontSize);
  // The text theme merges: titleLarge keeps the scale's size under the new weight.
  EXPECT_EQ(t.textTheme.titleLarge.fontSize, 22.0);
  EXPECT_EQ(t.textTheme.titleLarge.fontWeight, FontWeight::w700);
  // The text override named only titleLarge, so bodyMedium must still have the default colour.
  EXPECT_EQ(t.textTheme.bodyMedium.color, s.onSurface);
  EXPECT_EQ(*t.popupMenu.elevation, 6.0);
  // Overriding the menu's elevation must not disturb its colour.
  EXPECT_EQ(*t.popupMenu.color, s.surfaceContainer);
  // Only the size was overridden; the colour and the 1.0 come from the defaults.
  EXPECT_EQ(t.iconTheme, (IconThemeData{s.onSurface, 20.0, 1.0}));
  EXPECT_EQ(t.scaffoldBackgroundColor, s.surface);
  EXPECT_EQ(t.visualDensity, VisualDensity::standard());
}

// Both themes use the same seed, so what differs between them comes from the brightness alone.
TEST(ThemeData, LightAndDarkDifferInTheSchemeAndWhatFollowsFromIt) {
  const ThemeData light = ThemeData::fromSeed(kSeed, Brightness::light);
  const ThemeData dark = ThemeData::fromSeed(kSeed, Brightness::dark);
  EXPECT_EQ(light.brightness(), Brightness::light);
  EXPECT_EQ(dark.brightness(), Brightness::dark);
  // The system bar's content has to contrast with the theme: dark content on the light one, light
  // content on the dark one.
  EXPECT_EQ(*light.appBar.systemOverlayStyle, SystemOverlayStyle::darkContent());
  EXPECT_EQ(*dark.appBar.systemOverlayStyle, SystemOverlayStyle::lightContent());
  EXPECT_EQ(light.appBar.systemOverlayStyle->statusBarColor, colors::transparent);
  EXPECT_EQ(dark.textTheme.bodyLarge.color, dark.colorScheme.onSurface);
  EXPECT_EQ(*dark.tooltip.backgroundColor, dark.colorScheme.inverseSurface);
}

// The suite's text-field rule, built on the resolver: the first rule that applies wins.
StateProperty<BorderSide> suiteFieldOutline(const ColorScheme& s) {
  // The scheme is captured by value, because the property can outlive the reference passed in.
  return StateProperty<BorderSide>::resolveWith([s](ControlStates st) {
    // Disabled is tested first, so a disabled field shows neither its error nor its focus.
    if (st.has(S::disabled)) return BorderSide{s.outlineVariant.withOpacity(0.5), 1};
    // Within an error, focus changes only the width: 1.6 with it, 1 without. The colour stays the
    // error's.
    if (st.has(S::error)) return BorderSide{s.error, st.has(S::focused) ? 1.6 : 1};
    if (st.has(S::focused)) return BorderSide{s.primary, 1.6};
    return BorderSide{s.outlineVariant, 1};
  });
}

TEST(StateResolver, TextFieldOutlinesFollowTheFirstMatchingRule) {
  const ColorScheme s = tonalSpotScheme(kSeed, Brightness::light);
  ThemeOverrides o;
  o.inputDecoration.outlineSide = suiteFieldOutline(s);
  // Both themes are made from one scheme, so their outlines differ only through the override.
  const ThemeData suite = ThemeData::material3(s, o);
  const ThemeData plain = ThemeData::material3(s);
  // Each row gives a set of states, then the side expected from the suite's rule and from the
  // default. Hover shows them apart: the suite has no rule for it and falls to its last line,
  // while the default turns to onSurface.
  const struct {
    ControlStates states;
    BorderSide suite;
    BorderSide material3;
  } cases[] = {
      {{}, {s.outlineVariant, 1}, {s.outline, 1}},
      {{S::focused}, {s.primary, 1.6}, {s.primary, 2}},
      {{S::hovered}, {s.outlineVariant, 1}, {s.onSurface, 1}},
      {{S::error}, {s.error, 1}, {s.error, 1}},
      {{S::error, S::focused}, {s.error, 1.6}, {s.error, 2}},
      {{S::disabled, S::error}, {s.outlineVariant.withOpacity(0.5), 1}, {s.onSurface.withOpacity(0.12), 1}},
      {{S::disabled, S::focused, S::error}, {s.outlineVariant.withOpacity(0.5), 1}, {s.onSurface.withOpacity(0.12), 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suite.inputDecoration.outlineSide->resolve(c.states), c.suite);
    EXPECT_EQ(plain.inputDecoration.outlineSide->resolve(c.states), c.material3);
  }
}

// Where several states hold at once, these cases fix which one wins: disabled over hovered and
// pressed, pressed over hovered, and error over selected.
TEST(StateResolver, ButtonsAndSwitchesResolveByStateSet) {
  const ThemeData t = ThemeData::fromSeed(kSeed, Brightness::light);
  const ColorScheme& s = t.colorScheme;
  EXPECT_EQ(t.filledButton.backgroundColor->resolve({}), s.primary);
  EXPECT_EQ(t.filledButton.backgroundColor->resolve({S::disabled}), s.onSurface.withOpacity(0.12));
  EXPECT_EQ(t.filledButton.foregroundColor->resolve({S::hovered, S::disabled}), s.onSurface.withOpacity(0.38));
  EXPECT_EQ(t.filledButton.overlayColor->resolve({S::hovered}), s.onPrimary.withOpacity(0.08));
  EXPECT_EQ(t.filledButton.overlayColor->resolve({S::hovered, S::pressed}), s.onPrimary.withOpacity(0.10));
  EXPECT_EQ(t.filledButton.overlayColor->resolve({S::pressed, S::disabled}), colors::transparent);
  EXPECT_EQ(t.elevatedButton.elevation->resolve({S::hovered}), 3.0);
  EXPECT_EQ(t.elevatedButton.elevation->resolve({}), 1.0);
  EXPECT_EQ(t.outlinedButton.side->resolve({}), (BorderSide{s.outline, 1}));
  EXPECT_EQ(t.switchTheme.trackColor->resolve({S::selected}), s.primary);
  EXPECT_EQ(t.switchTheme.trackColor->resolve({}), s.surfaceContainerHighest);
  EXPECT_EQ(t.checkbox.fillColor->resolve({S::selected, S::error}), s.error);
  // The entry itself is set, or it could not be dereferenced here; it is the value it resolves to
  // that is empty.
  EXPECT_FALSE(t.switchTheme.thumbIcon->resolve({S::selected}));
}

TEST(ThemeData, LerpBlendsWholeThemes) {
  const ThemeData a = ThemeData::fromSeed(kSeed, Brightness::light);
  const ThemeData b = ThemeData::fromSeed(kSeed, Brightness::dark);
  const ColorScheme& sa = a.colorScheme;
  const ColorScheme& sb = b.colorScheme;

  const ThemeData start = ThemeData::lerp(a, b, 0);
  const ThemeData end = ThemeData::lerp(a, b, 1);
  const ThemeData mid = ThemeData::lerp(a, b, 0.5);
  // At both ends the blend must equal the source exactly, with no rounding left over from the
  // interpolation.
  EXPECT_EQ(start.colorScheme, sa);
  EXPECT_EQ(end.colorScheme, sb);
  EXPECT_EQ(start.textTheme, a.textTheme);
  EXPECT_EQ(end.textTheme, b.textTheme);
  EXPECT_EQ(mid.colorScheme.surface, Color::lerp(sa.surface, sb.surface, 0.5));
  // The app bar's background defaults to surface, so blending the entry must agree with blending
  // the two schemes' surfaces.
  EXPECT_EQ(*mid.appBar.backgroundColor, Color::lerp(sa.surface, sb.surface, 0.5));
  EXPECT_EQ(mid.textTheme.bodyMedium.color, Color::lerp(sa.onSurface, sb.onSurface, 0.5));
  // State-dependent entries blend state by state.
  EXPECT_EQ(mid.filledButton.backgroundColor->resolve({}), Color::lerp(sa.primary, sb.primary, 0.5));
  // Each end already carries its 0.12 opacity before the blend, so the expected colour is a blend
  // of two translucent colours.
  EXPECT_EQ(mid.filledButton.backgroundColor->resolve({S::disabled}),
            Color::lerp(sa.onSurface.withOpacity(0.12), sb.onSurface.withOpacity(0.12), 0.5));
  EXPECT_EQ(end.inputDecoration.outlineSide->resolve({S::focused}), (BorderSide{sb.primary, 2}));
  // What cannot blend switches halfway.
  EXPECT_EQ(*ThemeData::lerp(a, b, 0.49).appBar.systemOverlayStyle, *a.appBar.systemOverlayStyle);
  // mid sits at exactly 0.5, which already counts as b's side, while 0.49 still gives a's value.
  EXPECT_EQ(*mid.appBar.systemOverlayStyle, *b.appBar.systemOverlayStyle);
  EXPECT_EQ(ThemeData::lerp(a, b, 0.49).brightness(), Brightness::light);
  EXPECT_EQ(mid.brightness(), Brightness::dark);
  // Lengths blend too.
  ThemeOverrides wide;
  wide.popupMenu.shape = OutlinedShape::rounded(16);
  wide.visualDensity = VisualDensity::compact();
  // c shares a's seed and brightness, so only the menu's shape and the density are left to blend.
  const ThemeData c = ThemeData::fromSeed(kSeed, Brightness::light, wide);
  // A quarter of the way: the corner becomes 4 + 0.25 * 12 = 7, and the density takes a quarter of
  // the step from standard to compact.
  const ThemeData ac = ThemeData::lerp(a, c, 0.25);
  EXPECT_EQ(ac.popupMenu.shape->topLeft, Radius::circular(7));  // 4 to 16
  EXPECT_EQ(ac.visualDensity, VisualDensity::of(-0.5, -0.5));
  // t outside [0, 1] is clamped.
  EXPECT_EQ(ThemeData::lerp(a, b, 7).colorScheme, sb);
}

}  // namespace theme_data_test
}  // namespace ve
