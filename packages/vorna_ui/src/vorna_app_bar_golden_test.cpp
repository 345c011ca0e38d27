// The bar in a narrow window, its last actions moved into the open "More" menu, in the
// suite's light theme. Regenerate on purpose with scripts/update_goldens.sh
// (VE_UPDATE_GOLDENS=1) and look at it before committing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/text.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"
#include "engine/material/scaffold.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/theme.h"
#include "packages/vorna_ui/src/vorna_app_bar.h"

namespace vorna_ui {
namespace vorna_app_bar_golden_test {

TEST(VornaAppBarGolden, TheMoreMenuHoldsTheActionsThatDoNotFit) {
  ve::ComponentTester t({300, 220});
  auto noop = [] {};
  std::vector<ve::ComponentRef> actions{
      ve::make<BarAction>("refresh", "Refresh", noop), ve::make<BarAction>("share", "Share", noop),
      ve::make<BarAction>("sort", "Sort", noop),       ve::make<BarAction>("delete", "Delete"),
      ve::make<BarAction>("settings", "Settings", noop),
  };
  ve::MaterialAppSettings app;
  app.theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
  app.home = ve::make<ve::Scaffold>(ve::make<VornaAppBar>("Files", std::move(actions)),
                                    ve::make<ve::Center>(ve::make<ve::Text>("No files yet")));
  t.pumpComponent(ve::make<ve::MaterialApp>(std::move(app)));
  // A touch leaves no mouse hovering over the menu's first row.
  t.tap(ve::find::byType<ve::PopupMenuButton>(), ve::PointerDeviceKind::touch);
  t.pumpAndSettle();
  ASSERT_EQ(t.findAll(ve::find::byType<ve::PopupMenuItem>()).size(), 2u);
  const ve::GoldenResult r = t.compareWithGolden("vorna_app_bar_menu.png", 2);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace vorna_app_bar_golden_test
}  // namespace vorna_ui
