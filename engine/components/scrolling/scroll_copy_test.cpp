// A scrolled list moves the pixels it already painted and repaints only the strip that came
// into view: the frame must equal a fresh paint of the same state, and the copy must give way
// wherever it could not reproduce one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/offstage.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/components/scrolling/raw_scrollbar.h"
#include "engine/components/scrolling/single_child_scroll_view.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace scroll_copy_test {

enum class Extra { none, boxOverList, floatingLayerOverList, stripeBehindList };
enum class Bar { none, thumb, thumbAndTrack };

struct Scene {
  Axis axis = Axis::vertical;
  bool reverse = false;
  Extra extra = Extra::none;
  Bar bar = Bar::none;
};

constexpr double kBarThickness = 8;

constexpr Size kView{200, 150};

// Rows of text, every third on a colour of its own; the others show the white behind the list.
ComponentRef row(int i, Axis axis) {
  ComponentRef label = make<Padding>(EdgeInsets::all(4), make<Text>("Row " + std::to_string(i), TextStyle{.fontSize = 12}));
  if (i % 3 == 0) label = make<ColoredBox>(Color::fromARGB(255, 40 + (i * 37) % 200, 90, 160), std::move(label));
  return axis == Axis::vertical ? make<SizedBox>(std::nullopt, 30.0, std::move(label))
                                : make<SizedBox>(70.0, std::nullopt, std::move(label));
}

ComponentRef app(const Scene& s, std::shared_ptr<ScrollController> controller) {
  std::vector<ComponentRef> layers;
  if (s.extra == Extra::stripeBehindList)
    layers.push_back(Positioned::fromRect({0, 40, kView.width, 60}, make<ColoredBox>(Color::fromARGB(255, 250, 220, 120))));
  ComponentRef list = make<ListView>(500, [axis = s.axis](BuildContext&, int i) { return row(i, axis); },
                                     ListViewOptions{.scrollDirection = s.axis, .reverse = s.reverse, .controller = controller});
  if (s.bar != Bar::none) {
    ScrollbarStyle style;
    style.thickness = kBarThickness;
    style.radius = 3;
    list = make<RawScrollbar>(std::move(list), RawScrollbarOptions{.controller = controller,
                                                                   .thumbVisibility = true,
                                                                   .trackVisibility = s.bar == Bar::thumbAndTrack,
                                                                   .style = style});
  }
  layers.push_back(Positioned::fill(std::move(list)));
  // Half see-through, so what is beneath it must be right too.
  if (s.extra == Extra::boxOverList)
    layers.push_back(Positioned::fromRect({30, 50, 110, 80}, make<ColoredBox>(Color::fromARGB(128, 200, 30, 30))));
  if (s.extra == Extra::floatingLayerOverList)
    layers.push_back(Positioned::fromRect({30, 50, 110, 80}, make<FloatingLayer>(make<ColoredBox>(Color::fromARGB(128, 200, 30, 30)))));
  return make<ColoredBox>(colors::white, make<Stack>(std::move(layers)));
}

bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
  return true;
}

TEST(ScrollCopy, AScrolledFrameEqualsAFreshPaintAndRepaintsOnlyWhatCameIntoView) {
  struct Case {
    const char* name;
    Scene scene;
    double step;
    bool copies;
  };
  const Case cases[] = {
      {"down", {}, 24, true},
      {"up", {}, -24, true},
      {"horizontal", {.axis = Axis::horizontal}, 24, true},
      {"horizontal back", {.axis = Axis::horizontal}, -13, true},
      {"reversed", {.reverse = true}, 24, true},
      {"reversed horizontal", {.axis = Axis::horizontal, .reverse = true}, 17, true},
      {"a step longer than the view", {}, 400, false},
      {"a fractional step", {}, 10.25, false},
      {"a box over the list", {.extra = Extra::boxOverList}, 24, true},
      {"a floating layer over the list", {.extra = Extra::floatingLayerOverList}, 24, false},
      {"a stripe behind the list", {.extra = Extra::stripeBehindList}, 24, false},
  };
  const double start = 300;
  for (double ratio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
      auto controller = std::make_shared<ScrollController>(start);
      ComponentTester scrolled(kView, ratio);
      scrolled.pumpComponent(app(c.scene, controller));
      controller->jumpTo(start + c.step);
      scrolled.pump();
      const FrameStats& stats = scrolled.lastFrame();

      ComponentTester fresh(kView, ratio);
      fresh.pumpComponent(app(c.scene, std::make_shared<ScrollController>(start + c.step)));
      EXPECT_TRUE(samePixels(scrolled.capture(), fresh.capture()));

      EXPECT_EQ(!stats.scrollCopied.isEmpty(), c.copies);
      if (!c.copies || c.scene.extra != Extra::none) continue;
      // Only the strip that came into view: the step's length across the whole list.
      const bool vertical = c.scene.axis == Axis::vertical;
      const double along = vertical ? stats.repainted.height() : stats.repainted.width();
      const double across = vertical ? stats.repainted.width() : stats.repainted.height();
      EXPECT_EQ(along, std::abs(c.step) * ratio);
      EXPECT_EQ(across, (vertical ? kView.width : kView.height) * ratio);
    }
  }
}

// Under an always-visible scrollbar the list still moves its pixels: the frame repaints the
// strip that came into view and, apart from it, the bar where it was and where it is (moved by
// the copy too), not the whole viewport.
TEST(ScrollCopy, AnAlwaysVisibleScrollbarRepaintsOnlyItsBarBesideTheStrip) {
  struct Case {
    const char* name;
    Bar bar;
    double step;
  };
  const Case cases[] = {
      {"thumb, down", Bar::thumb, 24},
      {"thumb, up", Bar::thumb, -24},
      {"thumb and track, down", Bar::thumbAndTrack, 24},
      {"thumb and track, up", Bar::thumbAndTrack, -30},
  };
  const double start = 3000;
  for (double ratio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
      const Scene scene{.bar = c.bar};
      auto controller = std::make_shared<ScrollController>(start);
      ComponentTester scrolled(kView, ratio);
      scrolled.pumpComponent(app(scene, controller));
      for (int i = 1; i <= 3; ++i) {
        controller->jumpTo(start + i * c.step);
        scrolled.pump();
        const FrameStats& stats = scrolled.lastFrame();
        ComponentTester fresh(kView, ratio);
        fresh.pumpComponent(app(scene, std::make_shared<ScrollController>(start + i * c.step)));
        EXPECT_TRUE(samePixels(scrolled.capture(), fresh.capture())) << "frame " << i;
        EXPECT_FALSE(stats.scrollCopied.isEmpty());

        const double w = kView.width * ratio, h = kView.height * ratio, step = std::abs(c.step) * ratio;
        const Rect strip = c.step > 0 ? Rect(0, h - step, w, h) : Rect(0, 0, w, step);
        const Rect barColumn(w - kBarThickness * ratio, 0, w, h);
        ASSERT_EQ(stats.repaintedRegions.size(), 2u);
        EXPECT_EQ(stats.repaintedRegions[0], strip);
        const Rect& bar = stats.repaintedRegions[1];
        EXPECT_EQ(bar.intersect(barColumn), bar);
        // A thumb alone: its old, moved and new places, far less than the track.
        if (c.bar == Bar::thumb) {
          EXPECT_LT(bar.height(), h / 2);
        }
      }
    }
  }
}

// Several scrolls between frames, and back to where it was: the copy follows the offset that
// was painted, not each step.
TEST(ScrollCopy, FollowsThePaintedOffsetOverSeveralFrames) {
  auto controller = std::make_shared<ScrollController>(100);
  ComponentTester scrolled(kView, 1.0);
  scrolled.pumpComponent(app({}, controller));
  const double offsets[] = {110, 150, 150, 90, 100};
  for (double offset : offsets) {
    controller->jumpTo(offset - 7);
    controller->jumpTo(offset);
    scrolled.pump();
    ComponentTester fresh(kView, 1.0);
    fresh.pumpComponent(app({}, std::make_shared<ScrollController>(offset)));
    EXPECT_TRUE(samePixels(scrolled.capture(), fresh.capture())) << "at " << offset;
  }
}

// A viewport that holds one long child, with a row hidden in the same frame as the scroll:
// its old pixels must be cleared where the copy moved them, though it paints nothing now.
TEST(ScrollCopy, ContentThatChangesWhileScrollingIsRepaintedWhereItMoved) {
  auto build = [](int hidden, std::shared_ptr<ScrollController> controller) {
    std::vector<ComponentRef> rows;
    for (int i = 0; i < 30; ++i)
      // A fixed size keeps the change inside the row (no layout above it).
      rows.push_back(make<SizedBox>(
          kView.width, 20.0,
          make<Offstage>(i == hidden, make<ColoredBox>(i % 2 ? Color::fromARGB(255, 0, 160, 0) : Color::fromARGB(255, 200, 200, 240),
                                                       make<Text>("Item " + std::to_string(i), TextStyle{.fontSize = 12})))));
    return make<ColoredBox>(colors::white, make<SingleChildScrollView>(make<Column>(std::move(rows)),
                                                                       SingleChildScrollViewOptions{.controller = controller}));
  };
  auto controller = std::make_shared<ScrollController>(40);
  ComponentTester scrolled(kView, 1.0);
  scrolled.pumpComponent(build(-1, controller));
  controller->jumpTo(60);
  scrolled.pumpComponent(build(5, controller));
  EXPECT_FALSE(scrolled.lastFrame().scrollCopied.isEmpty());
  ComponentTester fresh(kView, 1.0);
  fresh.pumpComponent(build(5, std::make_shared<ScrollController>(60)));
  EXPECT_TRUE(samePixels(scrolled.capture(), fresh.capture()));
}

}  // namespace scroll_copy_test
}  // namespace ve
