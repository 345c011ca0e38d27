// A picture of the Material components, light beside dark for the app's seed: a top app bar
// over a list that is refreshing, with a header row, a card holding a row, rows in their
// states, an always-visible scrollbar and a magnifier over the header. Regenerate on purpose
// with scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look at it before committing.
#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/basic/transform.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/material/app_bar.h"
#include "engine/material/card.h"
#include "engine/material/list_tile.h"
#include "engine/material/magnifier.h"
#include "engine/material/refresh_indicator.h"
#include "engine/material/scaffold.h"
#include "engine/material/scrollbar.h"
#include "engine/material/theme.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace material_components_golden_test {

using namespace std::chrono_literals;

ComponentRef half(Brightness brightness, GlobalKey refresh, EventLoop& loop) {
  auto theme = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), brightness));
  const ColorScheme& s = theme->colorScheme;
  std::vector<ComponentRef> rows{
      make<ListTile>(ListTileOptions{
          .leading = make<Icon>("settings_remote", 48.0, s.primary),
          .title = make<Text>("Remote Control", theme->textTheme.titleLarge.merge({.fontWeight = FontWeight::w700})),
          .subtitle = make<Text>("Lets a friend you share your screen with control this phone."),
      }),
      make<Card>(make<ListTile>(ListTileOptions{
          .leading = make<Icon>("phone_android", 24.0, s.onSurfaceVariant),
          .title = make<Text>("Works on Android phones only."),
      })),
      make<ListTile>(ListTileOptions{.leading = make<Icon>("wifi", 24.0, s.onSurfaceVariant),
                                     .title = make<Text>("Tappable row"),
                                     .subtitle = make<Text>("Two lines"),
                                     .trailing = make<Text>("100+"),
                                     .onTap = [] {}}),
      make<ListTile>(ListTileOptions{.leading = make<Icon>("check", 24.0, s.primary),
                                     .title = make<Text>("Selected row"),
                                     .onTap = [] {},
                                     .selected = true}),
      make<ListTile>(ListTileOptions{.leading = make<Icon>("block", 24.0, s.onSurface.withOpacity(0.38)),
                                     .title = make<Text>("Disabled row"),
                                     .onTap = [] {},
                                     .enabled = false}),
  };
  for (int i = 0; i < 6; ++i) rows.push_back(make<ListTile>(ListTileOptions{.title = make<Text>("Row " + std::to_string(i))}));
  ComponentRef list = make<RefreshIndicator>(
      make<Scrollbar>(ListView::of(std::move(rows)), ScrollbarOptions{.thumbVisibility = true, .trackVisibility = true}),
      // A refresh that never ends: its completer is gone, so the future stays pending.
      [&loop] { return Completer<void>(loop).future(); }, RefreshIndicatorOptions{}, refresh);
  // A lens low on the screen showing the header's title.
  const Rect lens = Rect::fromLTWH(170, 420, 150, 70);
  ComponentRef magnifier = make<FloatingLayer>(make<Transform>(
      Matrix4::translation(lens.left, lens.top),
      make<Align>(Alignment::topLeft(), make<Magnifier>(MagnifierOptions{.size = lens.size(),
                                       .magnification = 1.5,
                                       .focalPointOffset = Magnifier::focalOffsetFor(lens, {150, 80}),
                                       .cornerRadius = 35}))));
  ComponentRef bar = make<AppBar>(AppBarOptions{
      .leading = make<Icon>("menu", 24.0, s.onSurface),
      .title = make<Text>("Vorna Suite"),
      .actions = {make<SizedBox>(48.0, 48.0, make<Center>(make<Icon>("help_outline", 24.0, s.onSurfaceVariant)))},
      .toolbarHeight = 56.0,
  });
  return make<Theme>(theme, make<Stack>(std::vector<ComponentRef>{make<Scaffold>(bar, list), magnifier},
                                        Alignment::topLeft(), StackFit::expand));
}

TEST(MaterialComponentsGolden, LightAndDark) {
  ComponentTester t({720, 560});
  GlobalKey light, dark;
  t.pumpComponent(make<Row>(std::vector<ComponentRef>{make<Expanded>(half(Brightness::light, light, t.loop())),
                                                      make<Expanded>(half(Brightness::dark, dark, t.loop()))}));
  // Both refreshes shown from code and caught settled, spinning, at the same moment.
  Future<void> a = light.currentState<RefreshIndicatorState>()->show();
  Future<void> b = dark.currentState<RefreshIndicatorState>()->show();
  for (int i = 0; i < 40; ++i) t.pump(16ms);
  const GoldenResult r = t.compareWithGolden("material_components.png", 2);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace material_components_golden_test
}  // namespace ve
