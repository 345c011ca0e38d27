// The gallery's picture at pixel ratios 1 and 2: every component in its states, light beside
// dark. In the light half one list row is hovered by the mouse and one has the keyboard focus, and the spinning indicator is caught at a fixed
// moment. Regenerate on purpose with scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look
// at both pictures before committing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "engine/material/material_app.h"
#include "engine/testing/component_tester.h"
#include "tools/material_gallery/material_gallery.h"

namespace ve {
namespace material_gallery_golden_test {

using namespace std::chrono_literals;

TEST(MaterialGalleryGolden, BothThemesAtPixelRatiosOneAndTwo) {
  for (const auto& [ratio, name] : {std::pair{1.0, "material_gallery.png"}, std::pair{2.0, "material_gallery@2x.png"}}) {
    SCOPED_TRACE(name);
    ComponentTester t(MaterialGallery::kSize, ratio);
    MaterialAppSettings app;
    app.home = make<MaterialGallery>();
    t.pumpComponent(make<MaterialApp>(std::move(app)));
    // One mouse can hover one row: the light half's. A key (a modifier alone, which moves
    // nothing) puts focus drawing in keyboard mode, so the light half's focused row shows it.
    t.hover(find::descendant(find::byKey(MaterialGallery::panelKey(Brightness::light)), find::text("Hovered row")));
    t.pressKey(LogicalKey::shift);
    for (int i = 0; i < 30; ++i) t.pump(16ms);
    const GoldenResult r = t.compareWithGolden(name, 2);
    EXPECT_TRUE(r.matches || r.updated) << r.message;
  }
}

}  // namespace material_gallery_golden_test
}  // namespace ve
