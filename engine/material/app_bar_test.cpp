/*
 * Checks the app bar's layout, colours, semantics and implied back control by pumping whole pages
 * and measuring the result. Layout and colour tests put the page directly under a theme, so each
 * pump shows exactly the options given. The tests for the header semantics and the back control go
 * through a full MaterialApp, since popping needs its navigator. Expected colours are read from
 * the same theme that the page is drawn with.
 */
#include "engine/material/app_bar.h"

#include <gtest/gtest.h>

#include "engine/components/basic/icon.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/navigation/page_route.h"
#include "engine/material/elevation.h"
#include "engine/material/material_app.h"
#include "engine/material/scaffold.h"
#include "engine/rendering/render_paragraph.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace app_bar_test {

const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));

// Gives the page a navigator with `home` as its first route, which the push and pop steps below
// depend on.
ComponentRef app(ComponentRef home, ThemeRef theme = kLight) {
  MaterialAppSettings s;
  s.home = std::move(home);
  s.theme = std::move(theme);
  return make<MaterialApp>(std::move(s));
}

// The bar sits in a scaffold, so its height passes through preferredSize() as it would in an
// application; the body is an empty box that fills the rest.
ComponentRef page(AppBarOptions bar) { return make<Scaffold>(make<AppBar>(std::move(bar)), SizedBox::expand()); }

// The page under the theme alone (no navigator), so that each pump shows the page given.
ComponentRef themed(AppBarOptions bar) { return make<Theme>(kLight, page(std::move(bar))); }

// Where the text's own box starts (its paint bounds reach a little further for the glyphs).
Offset textOrigin(ComponentTester& t, const std::string& text) {
  return t.renderBoxOf(find::text(text))->localToGlobal({0, 0});
}

TEST(AppBar, TakesItsPreferredHeightAndPlacesLeadingTitleAndActions) {
  struct Case {
    const char* name;
    std::optional<double> height;
    bool leading;
    double barHeight;
    double titleLeft;
  };
  // Without a leading part the title starts at the default spacing of 16. With one it starts after
  // the 56-wide slot plus that spacing, at 72, although the leading box itself is only 24 wide.
  for (const Case& c : {Case{"Material 3 height, no leading", std::nullopt, false, 64, 16},
                        Case{"the kit's 56 with a leading part", 56.0, true, 56, 56 + 16}}) {
    SCOPED_TRACE(c.name);
    ComponentTester t({400, 300});
    // The first case leaves automaticallyImplyLeading on and still expects no slot, because there
    // is no navigator here whose route could be popped.
    t.pumpComponent(themed(AppBarOptions{
        .leading = c.leading ? make<SizedBox>(24.0, 24.0) : nullptr,
        .title = make<Text>("Title"),
        .actions = {make<SizedBox>(48.0, 48.0), make<SizedBox>(40.0, 40.0)},
        .toolbarHeight = c.height,
    }));
    EXPECT_EQ(t.globalRect(find::byType<AppBar>()), Rect::fromLTWH(0, 0, 400, c.barHeight));
    EXPECT_EQ(textOrigin(t, "Title").dx, c.titleLeft);
    // Half a pixel of tolerance, because the centre of a text box need not fall exactly on the
    // middle of the bar.
    EXPECT_NEAR(t.globalRect(find::text("Title")).center().dy, c.barHeight / 2, 0.5);
    // The actions end at the bar's edge, in their order.
    EXPECT_EQ(t.globalRect(find::byPredicate("last action", [](const Element& e) {
                // The width of 40 tells the last action from the first, which is 48 wide, and from
                // the other boxes on the page.
                const auto* box = dynamic_cast<const SizedBox*>(&e.component());
                return box && box->width == 40.0;
              })).right,
              400);
  }
}

TEST(AppBar, PaintsTheThemesColoursAndTintsByElevation) {
  const ColorScheme& s = kLight->colorScheme;
  ComponentTester t({400, 300});
  t.pumpComponent(themed(AppBarOptions{.title = make<Text>("Title")}));
  // The point (300, 10) lies near the bar's top edge and well right of the short title, so it
  // samples the plain surface.
  EXPECT_EQ(t.colorAt({300, 10}), s.surface);
  auto* title = dynamic_cast<RenderParagraph*>(t.renderBoxOf(find::text("Title")));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->style().style.color, s.onSurface);
  EXPECT_EQ(title->style().style.fontSize, kLight->textTheme.titleLarge.fontSize);

  // Raised, the Material 3 bar takes the surface tint; a transparent tint (the suite's) does not.
  t.pumpComponent(themed(AppBarOptions{.title = make<Text>("Title"), .elevation = 3.0}));
  // The tint must give the colour of surfaceAtElevation and also differ from the plain surface;
  // the second check keeps the first from passing with a tint that changes nothing.
  EXPECT_EQ(t.colorAt({300, 10}), surfaceAtElevation(s.surface, s.surfaceTint, 3));
  EXPECT_NE(t.colorAt({300, 10}), s.surface);
  t.pumpComponent(themed(AppBarOptions{.title = make<Text>("Title"), .elevation = 3.0,
                                         .surfaceTintColor = colors::transparent}));
  EXPECT_EQ(t.colorAt({300, 10}), s.surface);

  // Given colours win over the theme's.
  t.pumpComponent(themed(AppBarOptions{.title = make<Text>("Title"), .backgroundColor = s.primary,
                                         .foregroundColor = s.onPrimary}));
  EXPECT_EQ(t.colorAt({300, 10}), s.primary);
  // Looked up again after the pump, so the check does not rest on a render object found in an
  // earlier tree.
  title = dynamic_cast<RenderParagraph*>(t.renderBoxOf(find::text("Title")));
  EXPECT_EQ(title->style().style.color, s.onPrimary);
}

TEST(AppBar, TitleIsAHeaderForAssistiveTechnology) {
  ComponentTester t({400, 300});
  t.enableSemantics();
  t.pumpComponent(app(page(AppBarOptions{.title = make<Text>("Vorna")})));
  EXPECT_NE(t.findOneSemantics({.label = "Vorna", .header = true}), nullptr);
}

TEST(AppBar, ImpliesABackControlOnlyWhereTheRouteCanPop) {
  ComponentTester t({400, 300});
  t.enableSemantics();
  t.pumpComponent(app(page(AppBarOptions{.title = make<Text>("Home")})));
  EXPECT_TRUE(t.findSemantics({.tooltip = "Back", .button = true}).empty());

  // `imply` is captured by value because the route keeps the builder and runs it after this lambda
  // has returned.
  auto second = [](bool imply) {
    return std::make_shared<BuilderPageRoute>([imply](BuildContext&) {
      return page(AppBarOptions{.automaticallyImplyLeading = imply, .title = make<Text>("Second")});
    });
  };
  (void)t.pushRoute(second(false));
  EXPECT_TRUE(t.findSemantics({.tooltip = "Back", .button = true}).empty());
  // With the control switched off the slot goes too: the title starts at 16 even though this route
  // can be popped.
  EXPECT_EQ(textOrigin(t, "Second").dx, 16);
  // Back to the home route first, so that the next push again has only Home beneath it.
  t.popRoute();

  (void)t.pushRoute(second(true));
  ASSERT_NE(t.findOneSemantics({.tooltip = "Back", .button = true}), nullptr);
  EXPECT_EQ(textOrigin(t, "Second").dx, 56 + 16);
  // The back control's icon is the tap target; neither page adds an icon of its own.
  t.tap(find::byType<Icon>());
  // The pop must run to its end before the page is looked for, as a route still leaving could keep
  // its text in the tree.
  t.pumpAndSettle();
  EXPECT_TRUE(t.findAll(find::text("Second")).empty());
  EXPECT_EQ(t.findAll(find::text("Home")).size(), 1u);
}

}  // namespace app_bar_test
}  // namespace ve
