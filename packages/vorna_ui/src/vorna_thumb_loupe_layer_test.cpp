/*
 * Renders LoupeLayer over a painted page and checks its geometry, its magnification and what gets
 * rebuilt or repainted. Fixture stacks the layer above MarkedPaper; the tests set the position or
 * the hint, pump a frame, then read boxes, pixels or frame statistics. The page counts its paints
 * in a counter shared with the fixture, so a test can tell whether the content beneath was painted
 * again.
 */
#include "packages/vorna_ui/src/vorna_thumb_loupe_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/raw_magnifier.h"
#include "engine/components/basic/stack.h"
#include "engine/testing/component_tester.h"

namespace vorna_ui::detail {
namespace vorna_thumb_loupe_layer_test {

constexpr ve::Color kPaper{0xffffffff};
constexpr ve::Color kMark{0xffff0000};
constexpr double kMarkHalf = 10;

// Compares red, green and blue separately and ignores alpha.
bool near(ve::Color a, ve::Color b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// White, with a red 20 x 20 mark centred on `mark`; counts its paints.
class MarkedPaper : public ve::CustomPainter {
 public:
  MarkedPaper(ve::Offset mark, std::shared_ptr<int> paints) : mark_(mark), paints_(std::move(paints)) {}
  void paint(ve::Canvas& canvas, ve::Size size) const override {
    // The counter sits behind a pointer, so this const method can raise it and the fixture can
    // read it.
    ++*paints_;
    canvas.drawRect(ve::Rect::fromOffsetSize({}, size), ve::Paint{kPaper});
    canvas.drawRect({mark_.dx - kMarkHalf, mark_.dy - kMarkHalf, mark_.dx + kMarkHalf, mark_.dy + kMarkHalf},
                    ve::Paint{kMark});
  }
  // Returning false keeps a replaced painter from asking for a repaint, so that cause does not add
  // to the count.
  bool shouldRepaint(const ve::CustomPainter&) const override { return false; }

 private:
  ve::Offset mark_;
  std::shared_ptr<int> paints_;
};

struct Fixture {
  explicit Fixture(ve::Size view, ve::Offset mark = {640, 400}) : tester(view) {
    // The size of 230, the gap of 70 and the magnification of 1.5 are what the expected numbers in
    // the tests are worked out from; changing them here means recalculating those.
    layer = ve::make<LoupeLayer>(position, 230, 1.5, 70, ve::Color(0xFFF2EAF2), hint);
    tester.pumpComponent(ve::make<ve::Stack>(
        std::vector<ve::ComponentRef>{
            ve::make<ve::CustomPaint>(std::make_shared<MarkedPaper>(mark, paints), nullptr, view),
            ve::Positioned::fill(layer),
        },
        ve::Alignment::topLeft(), ve::StackFit::expand));
  }
  // The pump is needed because the new position reaches the screen only with a frame. Passing no
  // position closes the loupe.
  void at(std::optional<ve::Offset> p) {
    position->set(p);
    tester.pump();
  }
  // The lenses' boxes in the window, upper first.
  std::vector<ve::Rect> lenses() const {
    std::vector<ve::Rect> out;
    // Matching each element by its address gives the render box of that very lens, where a search
    // by type would match both.
    for (ve::Element* e : tester.findAll(ve::find::byType<ve::RawMagnifier>())) {
      // The box itself, without the shadow that its paint bounds take in.
      const ve::RenderBox* box =
          tester.renderBoxOf(ve::find::byPredicate("this lens", [e](const ve::Element& x) { return &x == e; }));
      out.push_back(ve::Rect::fromOffsetSize(box->localToGlobal({}), box->size()));
    }
    return out;
  }

  std::shared_ptr<ObservablePoint> position = std::make_shared<ObservablePoint>();
  std::shared_ptr<ObservableText> hint = std::make_shared<ObservableText>();
  std::shared_ptr<int> paints = std::make_shared<int>(0);
  std::shared_ptr<const LoupeLayer> layer;
  ve::ComponentTester tester;
};

TEST(LoupeLayer, NothingWithoutAPositionWhateverTheHint) {
  Fixture f({1280, 720});
  // A hint alone must build nothing, because the pill's listener exists only inside the lenses.
  f.hint->set("Paste");
  f.tester.pump();
  EXPECT_TRUE(f.lenses().empty());
  EXPECT_TRUE(f.tester.findAll(ve::find::text("Paste")).empty());
  // This point would lie inside the upper lens if a finger were at (640, 400), so plain paper here
  // shows that no lens was drawn.
  EXPECT_EQ(f.tester.colorAt({640, 200}), kPaper);
}

TEST(LoupeLayer, LensesAndPillArePlacedByTheFingerAndTheWidth) {
  struct Case {
    double width;
    ve::Offset finger;
    double left, aboveTop, belowTop, pillTop;
  };
  // Third row: 1270 - 115 = 1155 is clamped to 1280 - 230 = 1050. The pill top of 288 is 100 + 230
  // - 32 - 10. In the last row the lower lens starts at 720, the window's bottom edge, and is
  // still expected to be placed there.
  const Case cases[] = {
      {1280, {640, 400}, 525, 100, 470, 288},
      {1280, {50, 400}, 0, 100, 470, 288},
      {1280, {1270, 400}, 1050, 100, 470, 288},
      {1280, {640, 200}, 525, -100, 270, 458},  // the upper lens starts above: the pill goes by the lower
      {200, {0, 400}, -15, 100, 470, 288},       // narrower than a lens: centred, whatever the finger
      {200, {100, 400}, -15, 100, 470, 288},
      {200, {199, 650}, -15, 350, 720, 538},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << ", finger " << c.finger.dx << "," << c.finger.dy);
    // The view's size is fixed when the fixture is built, so each width needs its own.
    Fixture f({c.width, 720});
    f.hint->set("Paste");
    f.at(c.finger);
    const std::vector<ve::Rect> lenses = f.lenses();
    ASSERT_EQ(lenses.size(), 2u);
    EXPECT_EQ(lenses[0], ve::Rect::fromOffsetSize({c.left, c.aboveTop}, {230, 230}));
    EXPECT_EQ(lenses[1], ve::Rect::fromOffsetSize({c.left, c.belowTop}, {230, 230}));
    const ve::Rect pill = f.tester.globalRect(ve::find::byType<ve::DecoratedBox>());
    EXPECT_DOUBLE_EQ(pill.top, c.pillTop);
    EXPECT_NEAR(pill.center().dx, c.width / 2, 0.5) << "centred across the layer, not on the lens";
    // Asks placement() directly as well, so the arithmetic and the rendered boxes are held to the
    // same numbers.
    EXPECT_EQ(f.layer->placement(c.finger, c.width), (LoupePlacement{c.left, c.aboveTop, c.belowTop, c.pillTop}));
  }
}

TEST(LoupeLayer, BothCentresShowWhatIsUnderTheFingerOneAndAHalfTimesLarger) {
  const ve::Offset finger{640, 400};
  Fixture f({1280, 720}, finger);
  f.at(finger);
  const std::vector<ve::Rect> lenses = f.lenses();
  ASSERT_EQ(lenses.size(), 2u);
  // Uses thresholds instead of an exact match because the tint darkens the mark's red from 255 to
  // about 237.
  auto isMark = [](ve::Color c) { return c.red() > 200 && c.green() < 40 && c.blue() < 40; };
  for (const ve::Rect& lens : lenses) {
    const ve::Offset m = lens.center();
    SCOPED_TRACE(::testing::Message() << "lens at " << lens.top);
    EXPECT_TRUE(isMark(f.tester.colorAt(m)));
    // The 20-pixel mark spans 30 pixels in the lens: 13 from the centre is inside, 17 outside.
    for (ve::Offset d : {ve::Offset(13, 0), ve::Offset(-13, 0), ve::Offset(0, 13), ve::Offset(0, -13)})
      EXPECT_TRUE(isMark(f.tester.colorAt(m + d))) << d.dx << "," << d.dy;
    for (ve::Offset d : {ve::Offset(17, 0), ve::Offset(-17, 0), ve::Offset(0, 17), ve::Offset(0, -17)})
      EXPECT_FALSE(isMark(f.tester.colorAt(m + d))) << d.dx << "," << d.dy;
    // The tint darkens the magnified paper a little; the ring is drawn inside the edge.
    const ve::Color paper = f.tester.colorAt(m + ve::Offset(50, 50));
    // White under a black tint of 0.069 comes to about 237. No tint would leave 255 and a doubled
    // one about 221, so both would fall outside these bounds.
    EXPECT_LT(paper.red(), 245);
    EXPECT_GT(paper.red(), 230);
    // One pixel below the top edge is the middle of the ring, which is 2 pixels wide.
    EXPECT_TRUE(near(f.tester.colorAt({m.dx, lens.top + 1}), ve::Color(0xFFF2EAF2)));
  }
}

TEST(LoupeLayer, AMovingFingerRepaintsOnlyTheLensesAndAHintRebuildsOnlyThePill) {
  Fixture f({1280, 720});
  f.at(ve::Offset{640, 400});
  // Taken once the lenses are open, so the paints needed to get there are not counted.
  const int paintsBefore = *f.paints;
  f.at(ve::Offset{660, 420});
  // Kept as the yardstick for the hint: a position change rebuilds lenses and pill, so a frame
  // that rebuilds only the pill must show fewer builds.
  const int positionBuilds = f.tester.lastFrame().builds;
  EXPECT_EQ(*f.paints, paintsBefore) << "the app beneath is not painted again";
  EXPECT_TRUE(f.tester.lastFrame().backdropRepainted.isEmpty());
  f.hint->set("Paste");
  f.tester.pump();
  EXPECT_EQ(f.tester.findAll(ve::find::text("Paste")).size(), 1u);
  EXPECT_LT(f.tester.lastFrame().builds, positionBuilds);
  EXPECT_EQ(*f.paints, paintsBefore);
  // The hint is still set here, so the pill's disappearance comes from the cleared position alone.
  f.at(std::nullopt);
  EXPECT_TRUE(f.lenses().empty());
  EXPECT_TRUE(f.tester.findAll(ve::find::text("Paste")).empty());
  EXPECT_EQ(*f.paints, paintsBefore);
}

}  // namespace vorna_thumb_loupe_layer_test
}  // namespace vorna_ui::detail
