// An open popup menu over a screen, light and dark: the surface (colour, corners, shadow),
// the rows' text, a hovered row and a disabled one. Regenerate on purpose with
// scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look at them before committing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace popup_menu_golden_test {

constexpr Color kSeed{0xff3d5afe};

// Passed to the button as its itemBuilder, so it runs when the tap opens the menu, not when the
// screen is built.
std::vector<PopupMenuItemRef> items(BuildContext&) {
  std::vector<PopupMenuItemRef> rows;
  int value = 0;
  // The post-increment numbers the rows 0, 1 and 2, which leaves 3 for the disabled row below.
  for (const char* label : {"Refresh", "Sort by name", "Settings"}) rows.push_back(make<PopupMenuItem>(value++, make<Text>(label)));
  rows.push_back(make<PopupMenuItem>(value, make<Text>("Sign out"), PopupMenuItemOptions{.height = 48, .enabled = false}));
  return rows;
}

// A bar with a title and the menu button at its right, above rows of text.
ComponentRef screen(Brightness brightness) {
  // Theme::of has to be asked from a context below MaterialApp, so the page is a function that
  // Builder runs there rather than a tree made up front.
  auto page = [](BuildContext& context) -> ComponentRef {
    const ThemeData& theme = Theme::of(context);
    const TextStyle title = theme.textTheme.titleLarge;
    const TextStyle body = theme.textTheme.bodyLarge;
    const TextStyle caption = theme.textTheme.bodyMedium.merge({.color = theme.colorScheme.onSurfaceVariant});
    std::vector<ComponentRef> column;
    column.push_back(make<SizedBox>(
        std::nullopt, 64.0,
        make<Padding>(EdgeInsets(16, 0, 4, 0),
                      make<Row>(std::vector<ComponentRef>{
                          make<Expanded>(make<Text>("Devices", title)),
                          make<PopupMenuButton>(items, PopupMenuButtonOptions{.tooltip = "More"}),
                      }))));
    for (int r = 0; r < 6; ++r)
      column.push_back(make<Padding>(EdgeInsets(16, 6, 16, 6),
                                     make<Column>(std::vector<ComponentRef>{
                                                      make<Text>("Speaker " + std::to_string(r + 1), body),
                                                      make<Text>("Connected, volume 40 %", caption),
                                                  },
                                                  FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start})));
    return make<ColoredBox>(theme.colorScheme.surface,
                            make<Column>(std::move(column), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}));
  };
  // Both themes are supplied and themeMode picks one by name, so the picture depends on the
  // brightness argument alone.
  MaterialAppSettings app;
  app.home = make<Builder>(page);
  app.theme = std::make_shared<const ThemeData>(ThemeData::fromSeed(kSeed, Brightness::light));
  app.darkTheme = std::make_shared<const ThemeData>(ThemeData::fromSeed(kSeed, Brightness::dark));
  app.themeMode = brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light;
  return make<MaterialApp>(std::move(app));
}

TEST(PopupMenuGolden, OpenOverAScreenLightAndDark) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const char* name = b == Brightness::light ? "popup_menu_light.png" : "popup_menu_dark.png";
    SCOPED_TRACE(name);
    // A new tester for each brightness keeps the open menu, hover and focus of the light run out
    // of the dark one.
    ComponentTester t({360, 400});
    t.pumpComponent(screen(b));
    t.tap(find::byType<PopupMenuButton>(), PointerDeviceKind::mouse);
    // The menu fades in, so the test waits for the fade to end before it looks for a row to hover.
    t.pumpAndSettle();
    // The second row is hovered because the first enabled row takes the focus on opening; the
    // hover layer thus falls on a row of its own.
    t.hover(find::text("Sort by name"));
    // Hovering only marks the row's state as changed; the layer is in the picture after the frames
    // that follow.
    t.pumpAndSettle();
    const GoldenResult r = t.compareWithGolden(name, 2);
    // EXPECT rather than ASSERT lets the dark picture be compared even when the light one differs,
    // and the trace above says which of the two failed.
    EXPECT_TRUE(r.matches) << r.message;
  }
}

}  // namespace popup_menu_golden_test
}  // namespace ve
