// The frame pipeline on a render tree: what a frame lays out, paints and repaints.
#include "engine/rendering/render_view.h"

#include <gtest/gtest.h>

#include "engine/rendering/render_flex.h"
#include "engine/rendering/render_offstage.h"
#include "engine/rendering/render_opacity.h"
#include "engine/rendering/render_padding.h"
#include "engine/rendering/render_positioned_box.h"
#include "engine/rendering/render_test_support.h"

namespace ve {
namespace render_view_test {

using testing::ProbeBox;
using testing::TestView;

constexpr Color kRed{0xffff0000};
constexpr Color kBlue{0xff0000ff};

// A 100 x 10 view holding a row of ten 10 x 10 probes.
struct RowOfProbes {
  // The row owns the probes once they are added; the fixture keeps raw pointers to read their
  // counters. Probe i starts at x = 10 * i, which is where the expected rects and sample points in
  // the tests come from.
  RowOfProbes() {
    row = view.setChild(std::make_unique<RenderFlex>());
    for (int i = 0; i < 10; ++i) probes.push_back(static_cast<ProbeBox*>(row->add(std::make_unique<ProbeBox>())));
  }
  int totalPaints() const {
    int n = 0;
    for (auto* p : probes) n += p->paints;
    return n;
  }
  // Clears the probes' own counters and nothing else. The tests read the owner's stats without a
  // reset and expect the count of the latest frame.
  void resetCounts() {
    for (auto* p : probes) p->paints = p->layouts = 0;
  }
  TestView view{Size{100, 10}};
  RenderFlex* row;
  std::vector<ProbeBox*> probes;
};

TEST(FramePipeline, AFrameWithNoChangesDoesNoWork) {
  RowOfProbes t;
  EXPECT_EQ(t.view.frame(), Rect(0, 0, 100, 10));
  EXPECT_EQ(t.totalPaints(), 10);
  t.resetCounts();
  // A copy taken before the second frame, so the comparison at the end shows that the idle frame
  // left the target as it was.
  PixelBuffer before = t.view.pixels;
  EXPECT_FALSE(t.view.owner.hasDirtyWork());
  EXPECT_TRUE(t.view.frame().isEmpty());
  EXPECT_EQ(t.totalPaints(), 0);
  EXPECT_EQ(t.view.owner.stats().layouts, 0);
  EXPECT_EQ(t.view.pixels, before);
}

TEST(FramePipeline, RepaintingOneBoxRedrawsOnlyItsPixels) {
  RowOfProbes t;
  t.view.frame();
  t.resetCounts();
  t.probes[3]->setColor(kRed);
  // Probe 3 covers x from 30 to 40, and no other pixel may be reported as repainted.
  EXPECT_EQ(t.view.frame(), Rect(30, 0, 40, 10));
  EXPECT_EQ(t.probes[3]->paints, 1);
  EXPECT_EQ(t.totalPaints(), 1);
  EXPECT_EQ(t.view.owner.stats().layouts, 0);
  EXPECT_EQ(t.view.pixels.colorAt(35, 5), kRed);
  // x = 25 lies in probe 2 (20 to 30), which keeps the default probe colour.
  EXPECT_EQ(t.view.pixels.colorAt(25, 5), colors::black);
}

TEST(FramePipeline, ResizingOneBoxRelaysOutItsRowAndRepaintsWhatMoved) {
  RowOfProbes t;
  t.view.frame();
  t.resetCounts();
  // Probe 8 shrinks to 80 to 85 and probe 9 moves from 90 to 85, ending at 95. That leaves 95 to
  // 100 as bare background, which the sample at x = 97 checks.
  t.probes[8]->setPreferred({5, 10});
  Rect repainted = t.view.frame();
  // The row is a relayout boundary (tight constraints): it and the changed probe lay out again;
  // the other probes keep their constraints and skip layout.
  EXPECT_EQ(t.view.owner.stats().layouts, 2);
  EXPECT_EQ(t.probes[8]->layouts, 1);
  EXPECT_EQ(t.probes[0]->layouts, 0);
  // The row itself changed, so its whole extent is repainted.
  EXPECT_EQ(repainted, Rect(0, 0, 100, 10));
  EXPECT_EQ(t.view.pixels.colorAt(97, 5), colors::white);
}

TEST(FramePipeline, OffstageAndTransparentSubtreesPaintNothing) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<RenderSingleChildBox>()> make;
  };
  const Case cases[] = {
      {"offstage", [] { return std::make_unique<RenderOffstage>(true); }},
      {"opacity 0", [] { return std::make_unique<RenderOpacity>(0.0); }},
  };
  for (const Case& c : cases) {
    TestView view({20, 20});
    RenderSingleChildBox* hider = view.setChild(c.make());
    auto probe = std::make_unique<ProbeBox>(Size{20, 20}, kBlue);
    // Taken before the move below empties `probe`; the counters are read through it after the
    // frame.
    ProbeBox* raw = probe.get();
    hider->setChild(std::move(probe));
    view.frame();
    EXPECT_EQ(raw->paints, 0) << c.name;
    EXPECT_EQ(view.pixels.colorAt(10, 10), colors::white) << c.name;
    EXPECT_EQ(raw->layouts, 1) << c.name << ": a hidden subtree is still laid out";
  }
}

TEST(FramePipeline, TheRootScalesLogicalToPhysicalPixels) {
  TestView view({50, 50}, 2.0);
  // The variable called `padding` holds the positioned box; the RenderPadding is its child.
  auto* padding = view.setChild(std::make_unique<RenderPositionedBox>(Alignment::topLeft()));
  padding->setChild(std::make_unique<RenderPadding>(EdgeInsets::all(10)));
  static_cast<RenderPadding*>(padding->child())->setChild(std::make_unique<ProbeBox>(Size{10, 10}, kRed));
  view.frame();
  ASSERT_EQ(view.pixels.width(), 100);
  // The inset of 10 puts the probe at 10 to 20 logical, which is 20 to 40 in device pixels at a
  // ratio of 2. Rects are half-open, so 39 is the last red pixel and 40 the first white one.
  EXPECT_EQ(view.pixels.colorAt(20, 20), kRed);
  EXPECT_EQ(view.pixels.colorAt(39, 39), kRed);
  EXPECT_EQ(view.pixels.colorAt(40, 40), colors::white);
  EXPECT_EQ(view.pixels.colorAt(19, 19), colors::white);
}

TEST(FramePipeline, RemovingABoxErasesItsPixels) {
  RowOfProbes t;
  t.view.frame();
  // The returned pointer keeps the detached probe alive until the test ends. The frame must still
  // repaint where it was, 90 to 100, although the row no longer holds it.
  std::unique_ptr<RenderObject> removed = t.row->removeChild(*t.probes[9]);
  t.probes.pop_back();
  EXPECT_FALSE(t.view.frame().isEmpty());
  EXPECT_EQ(t.view.pixels.colorAt(95, 5), colors::white);
}

}  // namespace render_view_test
}  // namespace ve
