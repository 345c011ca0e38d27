// The scrollbar shows where its own list is, drags it by the thumb in proportion, pages it by
// a tap on the track, and follows the right list when a controller serves several.
#include "engine/components/scrolling/raw_scrollbar.h"

#include <gtest/gtest.h>

#include "engine/components/basic/flex.h"
#include "engine/testing/scroll_test_fixtures.h"
#include "engine/components/scrolling/scrollbar_paint.h"

namespace ve {
namespace raw_scrollbar_test {

using namespace scroll_test;

// Thumb and track get distinct opaque colours so that a single sampled pixel tells them apart. The
// thickness of 8 puts the bar at x 392 to 400 in a view 400 wide, which is why the tests press and
// sample at 396.
RawScrollbarOptions alwaysShown(std::shared_ptr<ScrollController> controller = nullptr) {
  RawScrollbarOptions o;
  o.controller = std::move(controller);
  o.thumbVisibility = true;
  o.trackVisibility = true;
  o.style.thickness = 8;
  o.style.thumbColor = Color(0xff0000ff);
  o.style.trackColor = Color(0xff00ff00);
  o.style.trackBorderColor = Color(0);
  return o;
}

// Collects the render objects in the order the finder gives them; the test with two lists relies
// on the left bar coming first.
std::vector<RenderScrollbar*> bars(ComponentTester& t) {
  std::vector<RenderScrollbar*> out;
  for (Element* e : t.findAll(find::byType<ScrollbarPaint>())) out.push_back(dynamic_cast<RenderScrollbar*>(e->renderObject()));
  return out;
}

// 10 rows of 50 in 300: the thumb is 300 * 300 / 500 = 180 long and 120 is free, so one pixel
// of thumb is 200 / 120 pixels of scroll.
TEST(RawScrollbar, PaintsAThumbWhereTheListIs) {
  ComponentTester t({400, 300});
  t.pumpComponent(make<RawScrollbar>(rowsList(10), alwaysShown()));
  RenderScrollbar* bar = bars(t).at(0);
  EXPECT_EQ(bar->thumbRect(), Rect(392, 0, 400, 180));
  EXPECT_EQ(t.colorAt({396, 100}), Color(0xff0000ff));
  EXPECT_EQ(t.colorAt({396, 250}), Color(0xff00ff00));

  // 200 is the whole scroll range (500 - 300), so the thumb reaches the bottom, and the pixel at y
  // 250 changes from track to thumb colour.
  t.scrollWheel(find::byType<ListView>(), {0, 200});
  EXPECT_EQ(bar->thumbRect(), Rect(392, 120, 400, 300));
  EXPECT_EQ(t.colorAt({396, 250}), Color(0xff0000ff));
}

TEST(RawScrollbar, DraggingTheThumbScrollsProportionallyWithAnyDevice) {
  for (PointerDeviceKind kind : {PointerDeviceKind::mouse, PointerDeviceKind::touch}) {
    SCOPED_TRACE(int(kind));
    ComponentTester t({400, 300});
    t.pumpComponent(make<RawScrollbar>(rowsList(10), alwaysShown()));
    auto position = t.scrollPositionOf(find::byType<ListView>());
    // The press at y 50 is inside the thumb, which spans 0 to 180, so it starts a drag and not a
    // page.
    dragAt(t, {396, 50}, {0, 60}, kind);
    EXPECT_NEAR(position->pixels(), 60 * 200.0 / 120.0, 1e-9);
  }
}

// Forty rows of 50 make 2000 pixels of content in a view of 300, leaving room for a full page of
// 0.8 * 300 = 240. The second tap, above the thumb, takes the same step back to 0.
TEST(RawScrollbar, TappingTheTrackPagesTowardsTheTap) {
  ComponentTester t({800, 300});
  t.pumpComponent(make<RawScrollbar>(rowsList(40), alwaysShown()));
  auto position = t.scrollPositionOf(find::byType<ListView>());
  PointerEvent tap;
  tap.kind = PointerDeviceKind::mouse;
  tap.position = {796, 280};  // below the thumb
  tap.buttons = primaryButton;
  tap.phase = PointerPhase::down;
  t.sendPointer(tap);
  tap.phase = PointerPhase::up;
  tap.buttons = 0;
  t.sendPointer(tap);
  // Paging is animated, so frames must pass before the offset can be compared.
  settle(t, 20);
  EXPECT_EQ(position->pixels(), 0.8 * 300);

  tap.position = {796, 2};  // above it now
  tap.phase = PointerPhase::down;
  tap.buttons = primaryButton;
  t.sendPointer(tap);
  tap.phase = PointerPhase::up;
  tap.buttons = 0;
  t.sendPointer(tap);
  settle(t, 20);
  EXPECT_EQ(position->pixels(), 0);
}

// Both bars are given the same controller, which has two positions, so each must work out which
// list is its own.
TEST(RawScrollbar, WithASharedControllerEachBarFollowsItsOwnList) {
  auto controller = std::make_shared<ScrollController>();
  auto column = [&](const char* key) {
    return make<Expanded>(make<RawScrollbar>(rowsList(10, {.controller = controller}, Key::value(std::string(key))),
                                             alwaysShown(controller)));
  };
  ComponentTester t({400, 300});
  t.pumpComponent(make<Row>(std::vector<ComponentRef>{column("left"), column("right")}));
  ASSERT_EQ(controller->positions().size(), 2u);
  std::vector<RenderScrollbar*> all = bars(t);
  ASSERT_EQ(all.size(), 2u);

  // The wheel moves the right list to its end: its thumb goes to 120 while the left one stays at
  // 0.
  t.scrollWheel(find::byKey(Key::value(std::string("right"))), {0, 200});
  EXPECT_EQ(all[0]->thumbRect().top, 0);
  EXPECT_EQ(all[1]->thumbRect().top, 120);

  // Dragging the left thumb moves the left list only.
  dragAt(t, {196, 50}, {0, 60}, PointerDeviceKind::mouse);
  // The 60 pixel drag is worth 60 * 200 / 120 = 100 pixels of scroll; the right list keeps the 200
  // the wheel gave it.
  EXPECT_NEAR(controller->positions()[0]->pixels(), 100, 1e-9);
  EXPECT_EQ(controller->positions()[1]->pixels(), 200);
}

// One bar spans two lists that share its controller. Both start at 0, and the drag sends its
// target of 100 through the controller, so both end there even though the bar can show just one of
// them.
TEST(RawScrollbar, ToldToWorkOnTheControllerItMovesEveryPosition) {
  auto controller = std::make_shared<ScrollController>();
  RawScrollbarOptions options = alwaysShown(controller);
  options.actOnController = true;
  ComponentTester t({400, 300});
  t.pumpComponent(make<RawScrollbar>(
      make<Row>(std::vector<ComponentRef>{make<Expanded>(rowsList(10, {.controller = controller})),
                                          make<Expanded>(rowsList(10, {.controller = controller}))}),
      options));
  dragAt(t, {396, 50}, {0, 60}, PointerDeviceKind::mouse);
  for (const auto& p : controller->positions()) EXPECT_NEAR(p->pixels(), 100, 1e-9);
}

}  // namespace raw_scrollbar_test
}  // namespace ve
