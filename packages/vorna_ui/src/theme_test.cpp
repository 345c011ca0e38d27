/*
 * Pins the values the suite's themes promise. The first test builds both themes through AppTheme
 * and runs the same checks over each, comparing colours with that theme's own scheme, so one list
 * of expectations serves light and dark. The second hands schemes straight to fieldTheme() and
 * resolves the outline for chosen sets of states.
 */
#include "packages/vorna_ui/src/theme.h"

#include <gtest/gtest.h>

#include "engine/material/dynamic_color/tonal_spot_scheme.h"

namespace vorna_ui {
namespace theme_test {

using S = ve::ControlState;

TEST(AppTheme, LightAndDarkDifferOnlyInWhatFollowsFromTheBrightness) {
  const ve::ThemeData light = AppTheme::light();
  const ve::ThemeData dark = AppTheme::dark();
  // The expected scheme is derived here from the seed, not through AppTheme, so a change of scheme
  // kind or a swap of the two brightnesses shows up.
  EXPECT_EQ(light.colorScheme, ve::tonalSpotScheme(AppTheme::kSeed, ve::Brightness::light));
  EXPECT_EQ(dark.colorScheme, ve::tonalSpotScheme(AppTheme::kSeed, ve::Brightness::dark));
  // The names cross over on purpose: a light bar needs dark content, and a dark bar light content.
  EXPECT_EQ(*light.appBar.systemOverlayStyle, ve::SystemOverlayStyle::darkContent());
  EXPECT_EQ(*dark.appBar.systemOverlayStyle, ve::SystemOverlayStyle::lightContent());
  // Pointers, because a braced list of the themes themselves would hold copies.
  for (const ve::ThemeData* t : {&light, &dark}) {
    const ve::ColorScheme& s = t->colorScheme;
    EXPECT_EQ(t->scaffoldBackgroundColor, s.surface);
    EXPECT_EQ(*t->appBar.backgroundColor, s.surface);
    EXPECT_EQ(*t->appBar.elevation, 0.0);
    EXPECT_EQ(t->appBar.titleTextStyle->color, s.onSurface);
    EXPECT_EQ(t->appBar.titleTextStyle->fontWeight, ve::FontWeight::w600);
    EXPECT_EQ(t->appBar.titleTextStyle->fontFamily, "Roboto");
    EXPECT_EQ(*t->popupMenu.color, s.surfaceContainerLow);
    EXPECT_EQ(*t->popupMenu.shape, ve::OutlinedShape::rounded(16));
    EXPECT_EQ(*t->popupMenu.elevation, 6.0);
    EXPECT_EQ(*t->listTile.contentPadding, ve::EdgeInsets::symmetric(4, 0));
    EXPECT_EQ(*t->tooltip.backgroundColor, s.inverseSurface);
    EXPECT_EQ(t->tooltip.textStyle->color, s.onInverseSurface);
    EXPECT_EQ(t->tooltip.textStyle->fontWeight, ve::FontWeight::w700);
    EXPECT_FALSE(*t->tooltip.preferBelow);
    EXPECT_EQ(*t->tooltip.verticalOffset, 56.0);
    EXPECT_EQ(t->tooltip.waitDuration->count(), 300);
    // The empty braces are the empty set of states, a scrollbar that is neither hovered nor
    // dragged.
    EXPECT_EQ(t->scrollbar.thumbColor->resolve({}), s.onSurface.withOpacity(0.45));
    EXPECT_EQ(t->scrollbar.trackColor->resolve({}), s.onSurface.withOpacity(0.06));
    EXPECT_TRUE(*t->scrollbar.thumbVisibility && *t->scrollbar.trackVisibility && *t->scrollbar.interactive);
    EXPECT_EQ(*t->scrollbar.mainAxisMargin, 2.0);
    EXPECT_EQ(*t->scrollbar.crossAxisMargin, 0.0);
    EXPECT_TRUE(std::isinf(t->filledButton.minimumSize->width));
    EXPECT_EQ(t->filledButton.minimumSize->height, 52.0);
    EXPECT_EQ(t->searchBar.minimumSize->height, 44.0);
    EXPECT_EQ(t->searchBar.maximumSize->height, 44.0);
    // One bottom and one top corner together show that only the lower edge of the sheet was
    // squared.
    EXPECT_EQ(t->bottomSheet.shape->bottomLeft, ve::Radius{});
    EXPECT_EQ(t->bottomSheet.shape->topLeft, ve::Radius::circular(24));
    EXPECT_TRUE(t->switchTheme.thumbIcon->resolve({S::selected}).has_value());
    EXPECT_FALSE(t->switchTheme.thumbIcon->resolve({}).has_value());
  }
}

TEST(AppTheme, FieldOutlineFollowsTheFirstRuleThatApplies) {
  for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
    const ve::ColorScheme s = ve::tonalSpotScheme(AppTheme::kSeed, b);
    const ve::InputDecorationTheme f = AppTheme::fieldTheme(s);
    // The rows add states step by step to show which rule wins. The last two give the same side
    // with and without focus, so disabled overrides the focused width as well as the error colour.
    const struct {
      ve::ControlStates states;
      ve::BorderSide side;
    } cases[] = {
        {{}, {s.outlineVariant, 1}},
        {{S::focused}, {s.primary, 1.6}},
        {{S::error}, {s.error, 1}},
        {{S::error, S::focused}, {s.error, 1.6}},
        {{S::disabled, S::error}, {s.outlineVariant.withOpacity(0.5), 1}},
        {{S::disabled, S::error, S::focused}, {s.outlineVariant.withOpacity(0.5), 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(f.outlineSide->resolve(c.states), c.side);
    EXPECT_EQ(*f.fillColor, s.surfaceContainerLow);
    EXPECT_EQ(*f.contentPadding, ve::EdgeInsets::symmetric(16, 12));
    EXPECT_EQ(*f.border, AppTheme::fieldBorder());
    EXPECT_EQ(f.hintStyle->color, s.onSurfaceVariant.withOpacity(0.7));
    EXPECT_EQ(f.floatingLabelStyle->resolve({}).color, s.primary);
  }
}

}  // namespace theme_test
}  // namespace vorna_ui
