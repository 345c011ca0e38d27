/*
 * Checks the app shell from the inside. A home page writes down the background, clock format and
 * menu word it finds in its context, and the tests compare that record, and some pixels, with the
 * themes and settings they passed in. Faked platform metrics drive the brightness, and pumps of a
 * given length drive the blend. The choice of theme and of locale is checked without a component
 * tree, by calling the static functions on tables of cases, and the last test measures how a
 * scaffold divides its height.
 */
#include "engine/material/material_app.h"

#include <gtest/gtest.h>

#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/media_data.h"
#include "engine/components/navigation/page_route.h"
#include "engine/material/preferred_size.h"
#include "engine/material/scaffold.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace material_app_test {

using namespace std::chrono_literals;

const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));
const ThemeRef kDark = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::dark));

// `use24Hour` starts as true, the opposite of what the builder provides, so a page that was not
// built fails the checks for false.
struct Seen {
  Color background{};
  bool use24Hour = true;
  std::string more;
};

// A page that records what it sees of the shell.
ComponentRef recordingPage(Seen* seen) {
  // The page holds a raw pointer, so the Seen must outlive its last build. Each build overwrites
  // the record, which therefore shows the latest one. The scaffold has no bar and an expanding
  // body, so a pixel in the middle shows its background.
  return make<Builder>([seen](BuildContext& context) -> ComponentRef {
    seen->background = Theme::of(context).scaffoldBackgroundColor;
    seen->use24Hour = MediaScope::of(context).alwaysUse24HourFormat;
    seen->more = MaterialLocalizations::of(context).moreButtonTooltip;
    return make<Scaffold>(nullptr, SizedBox::expand());
  });
}

ViewMetrics metrics(Brightness brightness, bool disableAnimations = false) {
  ViewMetrics m = Binding::defaultMetrics();
  m.physicalSize = {200, 100};
  m.platformBrightness = brightness;
  // True here, so that a page seeing false can have got it only from the builder in settings().
  m.alwaysUse24HourFormat = true;
  m.disableAnimations = disableAnimations;
  return m;
}

MaterialAppSettings settings(Seen* seen, ThemeMode mode = ThemeMode::system) {
  MaterialAppSettings s;
  s.home = recordingPage(seen);
  s.theme = kLight;
  s.darkTheme = kDark;
  s.themeMode = mode;
  s.builder = [](BuildContext& context, ComponentRef navigator) -> ComponentRef {
    // Copies the media data from above, changes one field and provides the copy around the
    // navigator. The other fields, such as the size, reach the routes unchanged.
    MediaData data = MediaScope::of(context);
    data.alwaysUse24HourFormat = false;
    return make<MediaScope>(data, navigator);
  };
  return s;
}

TEST(MaterialApp, FollowsThePlatformBrightnessWithALinearBlendOverItsDuration) {
  ComponentTester t({200, 100});
  t.setMetrics(metrics(Brightness::light));
  Seen seen;
  t.pumpComponent(make<MaterialApp>(settings(&seen)));
  const Color light = kLight->scaffoldBackgroundColor, dark = kDark->scaffoldBackgroundColor;
  EXPECT_EQ(seen.background, light);
  EXPECT_EQ(t.colorAt({50, 50}), light);

  t.setMetrics(metrics(Brightness::dark));
  // The duration is left at its default of 200 ms, so 100 ms on the linear curve is a blend of
  // exactly 0.5.
  t.pump(100ms);
  EXPECT_EQ(seen.background, Color::lerp(light, dark, 0.5)) << "halfway, linearly";
  t.pump(100ms);
  EXPECT_EQ(seen.background, dark);
  EXPECT_EQ(t.colorAt({50, 50}), dark);
  t.pump(16ms);
  EXPECT_FALSE(t.loop().frameRequested()) << "nothing runs once the switch is over";

  // With animations off the switch is immediate.
  t.setMetrics(metrics(Brightness::light, /*disableAnimations=*/true));
  // No pump comes between the new metrics and this check, so even a single frame of blending would
  // fail it.
  EXPECT_EQ(seen.background, light);
}

TEST(MaterialApp, AFixedThemeModeIgnoresThePlatform) {
  const struct {
    ThemeMode mode;
    Brightness platform;
    ThemeRef expected;
  } cases[] = {
      {ThemeMode::light, Brightness::dark, kLight},
      {ThemeMode::dark, Brightness::light, kDark},
      {ThemeMode::system, Brightness::dark, kDark},
  };
  for (const auto& c : cases) {
    MaterialAppSettings s;
    s.theme = kLight;
    s.darkTheme = kDark;
    s.themeMode = c.mode;
    // Compares references, not colours: themeFor must hand back the very theme it was given.
    EXPECT_EQ(MaterialApp::themeFor(s, c.platform), c.expected);
  }
  // The mode stays at system, so a dark platform asks for the dark theme, which is unset here.
  MaterialAppSettings lightOnly;
  lightOnly.theme = kLight;
  EXPECT_EQ(MaterialApp::themeFor(lightOnly, Brightness::dark), kLight) << "no dark theme: the light one";
}

TEST(MaterialApp, TheBuilderWrapsEveryRouteAndTheWordsAreEnglish) {
  ComponentTester t({200, 100});
  t.setMetrics(metrics(Brightness::light));
  Seen home, pushed;
  t.pumpComponent(make<MaterialApp>(settings(&home)));
  EXPECT_FALSE(home.use24Hour);
  EXPECT_EQ(home.more, "More");

  NavigatorState* nav = nullptr;
  // The cast gives null for a state of another type, hence the assertion before the push.
  for (Element* e : t.findAll(find::byType<Navigator>())) nav = dynamic_cast<NavigatorState*>(e->stateBase());
  ASSERT_NE(nav, nullptr);
  nav->push(std::make_shared<BuilderPageRoute>([&](BuildContext&) { return recordingPage(&pushed); }));
  t.pump();
  EXPECT_FALSE(pushed.use24Hour) << "the pushed route is below the builder too";
}

TEST(Localizations, ResolvesTheUsersLocaleAmongTheSupportedOnes) {
  // The order matters: de-CH has no exact match and falls to the first German entry, de-DE, not
  // de-AT.
  const std::vector<Locale> supported{{"en", "US"}, {"de", "DE"}, {"de", "AT"}};
  const struct {
    std::vector<Locale> preferred;
    Locale expected;
  } cases[] = {
      {{{"de", "AT"}}, {"de", "AT"}},
      {{{"de", "CH"}}, {"de", "DE"}},
      {{{"fr", "FR"}, {"de", "AT"}}, {"de", "AT"}},
      {{{"fr", "FR"}}, {"en", "US"}},
      {{}, {"en", "US"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Localizations::resolve(c.preferred, supported), c.expected);
  EXPECT_EQ(Localizations::resolve({{"de", "DE"}}, {}), (Locale{"en", "US"}));
}

// A bar that would like to be 56 high.
class Bar : public StatelessComponent, public PreferredSizeComponent {
 public:
  // The infinite width asks for whatever width there is; the height of 56 is what the scaffold has
  // to honour.
  Size preferredSize() const override { return {kInfinity, 56}; }
  ComponentRef build(BuildContext&) const override { return SizedBox::expand(); }
};

TEST(Scaffold, GivesTheBarItsPreferredHeightAndTheBodyTheRest) {
  ComponentTester t({200, 300});
  t.pumpComponent(make<Scaffold>(make<Bar>(), SizedBox::expand()));
  EXPECT_EQ(t.globalRect(find::byType<Bar>()), (Rect{0, 0, 200, 56}));
  // The bar holds a SizedBox too, so the search is narrowed to the one under Expanded. The
  // rectangle gives edges, not a size: from 56 to 300 the body is 244 high.
  EXPECT_EQ(t.globalRect(find::descendant(find::byType<Expanded>(), find::byType<SizedBox>())), (Rect{0, 56, 200, 300}));
}

}  // namespace material_app_test
}  // namespace ve
