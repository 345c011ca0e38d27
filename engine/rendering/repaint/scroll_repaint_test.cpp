// What a frame repaints after a scroll copy: a viewport of 100 x 200 device pixels whose
// content moved up by 20, so a strip of 20 rows came into view at its bottom.
#include "engine/rendering/repaint/scroll_repaint.h"

#include <gtest/gtest.h>

namespace ve {
namespace scroll_repaint_test {

const Rect kView(0, 0, 300, 400);

ScrollCopyPlan scrolledUp(Rect overlays = {}) {
  ScrollCopyPlan plan;
  plan.area = Rect(0, 0, 100, 200);
  plan.dy = -20;
  plan.exposed = Rect(0, 180, 100, 200);
  plan.overlays = overlays;
  return plan;
}

TEST(RegionsAfterScrollCopy, TheStripAndWhatChangedElsewhereApartOrTogether) {
  const Rect strip = scrolledUp().exposed;
  struct Case {
    const char* name;
    Rect innerStale;  // where something inside the viewport was before it changed
    DirtyRegions dirty;
    Rect overlays;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {"only the scroll", {}, {}, {}, {strip}},
      {"a thumb at the side: where it was, where the copy moved it", {}, {Rect(96, 50, 100, 70), {}, {}}, {},
       {strip, Rect(96, 30, 100, 70)}},
      {"next to the strip: one region", {}, {Rect(0, 170, 100, 180), {}, {}}, {}, {Rect(0, 150, 100, 200)}},
      {"a change inside moves with the content", Rect(10, 100, 50, 120), {}, {},
       {Rect(0, 80, 100, 200)}},
      {"and is joined by its new extent", {}, {{}, {}, Rect(10, 10, 50, 30)}, {}, {Rect(0, 10, 100, 200)}},
      {"outside the viewport, on whole pixels", {}, {Rect(10.5, 300.2, 20.1, 310.7), {}, {}}, {},
       {strip, Rect(10, 300, 21, 311)}},
      {"what is painted over the viewport", {}, {}, Rect(90, 0, 100, 40), {strip, Rect(90, 0, 100, 40)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::vector<Rect>> regions = regionsAfterScrollCopy(scrolledUp(c.overlays), kView, c.innerStale, c.dirty);
    ASSERT_TRUE(regions);
    EXPECT_EQ(*regions, c.expected);
  }
}

TEST(RegionsAfterScrollCopy, NoCopyWhenTheWholeViewportRepaintsAnyway) {
  EXPECT_FALSE(regionsAfterScrollCopy(scrolledUp(), kView, {}, {Rect(0, 0, 150, 200), {}, {}}));
  EXPECT_FALSE(regionsAfterScrollCopy(scrolledUp(), kView, Rect(0, 20, 100, 200), {}));
}

}  // namespace scroll_repaint_test
}  // namespace ve
