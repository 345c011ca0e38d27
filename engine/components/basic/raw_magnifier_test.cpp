// The magnifier in a component tree: what it shows, its clip, border and shadow, and what a
// frame repaints when it moves or when the content beneath it changes.
#include "engine/components/basic/raw_magnifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/text.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/transform.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace raw_magnifier_test {

constexpr Color kCellA{0xff1040c0};
constexpr Color kCellB{0xfff0d020};
constexpr Size kView{400, 300};
constexpr double kCell = 10;

Color checkerAt(Offset p) {
  return (int(std::floor(p.dx / kCell)) + int(std::floor(p.dy / kCell))) % 2 ? kCellB : kCellA;
}

// A checkerboard of 10-pixel cells over the whole view; counts how often it is painted.
class CheckerPainter : public CustomPainter {
 public:
  explicit CheckerPainter(std::shared_ptr<int> paints) : paints_(std::move(paints)) {}
  void paint(Canvas& canvas, Size size) const override {
    ++*paints_;
    canvas.drawRect(Rect::fromOffsetSize({}, size), Paint{kCellA});
    for (double y = 0; y < size.height; y += kCell)
      for (double x = std::fmod(y / kCell + 1, 2) * kCell; x < size.width; x += 2 * kCell)
        canvas.drawRect({x, y, x + kCell, y + kCell}, Paint{kCellB});
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }

 private:
  std::shared_ptr<int> paints_;
};

struct Lens {
  Offset topLeft{};
  double size = 100;
  double magnification = 1.5;
  Offset focalPointOffset{};
  MagnifierDecoration decoration{};
  Rect box() const { return Rect::fromOffsetSize(topLeft, {size, size}); }
  Offset focal() const { return box().center() + focalPointOffset; }
  // Where the lens shows the backdrop pixel whose centre is `p` (logical).
  Offset source(Offset p) const { return focal() + (p - box().center()) / magnification; }
};

// The checkerboard, an optional spot over it, and the lens floating above, moved by a transform.
struct Scene {
  std::shared_ptr<int> checkerPaints = std::make_shared<int>(0);
  std::shared_ptr<const CustomPainter> checker = std::make_shared<CheckerPainter>(checkerPaints);
  // Boxes over the checkerboard.
  std::vector<std::pair<Rect, Color>> spots;
  bool inOpacityGroup = false;

  ComponentRef build(const Lens& lens) const {
    ComponentRef magnifier = make<FloatingLayer>(make<Transform>(
        Matrix4::translation(lens.topLeft.dx, lens.topLeft.dy),
        make<RawMagnifier>(Size{lens.size, lens.size}, lens.magnification, lens.focalPointOffset, lens.decoration)));
    if (inOpacityGroup) magnifier = make<Opacity>(0.999, magnifier);
    std::vector<ComponentRef> children{make<CustomPaint>(checker, nullptr, kView)};
    for (const auto& [rect, color] : spots) children.push_back(Positioned::fromRect(rect, make<ColoredBox>(color)));
    children.push_back(magnifier);
    return make<Stack>(children);
  }
};

// Every pixel the same as a tree built afresh in that state and painted once.
void expectSameAsFreshFrame(ComponentTester& t, const Scene& scene, const Lens& lens, const char* what) {
  ComponentTester fresh(kView, t.binding().mediaData().devicePixelRatio);
  fresh.pumpComponent(scene.build(lens));
  ImageComparison c = compareImages(t.capture(), fresh.capture(), 0);
  EXPECT_EQ(c.differingPixels, 0) << what << ": largest difference " << c.maxChannelDifference;
}

TEST(RawMagnifier, ShowsTheBackdropScaledAboutTheFocalPoint) {
  struct Case {
    double magnification;
    Offset focalPointOffset;
    double ratio;
  };
  const Case cases[] = {
      {1.0, {0, 0}, 1}, {1.5, {0, 0}, 1}, {2.0, {23, -17}, 1}, {4.0, {-41, 9}, 1},
      {0.5, {0, 0}, 1}, {1.5, {12, 5}, 2}, {3.0, {-80, 60}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x" << c.magnification << " focal " << c.focalPointOffset.dx << ","
                                    << c.focalPointOffset.dy << " ratio " << c.ratio);
    Lens lens{.topLeft = {140, 90}, .size = 120, .magnification = c.magnification, .focalPointOffset = c.focalPointOffset};
    Scene scene;
    ComponentTester t(kView, c.ratio);
    t.pumpComponent(scene.build(lens));
    // Device pixels inside the circle whose source lies clear of the cells' edges, so that the
    // bilinear filter mixes two pixels of one cell.
    int checked = 0;
    const Rect box = lens.box();
    for (double y = box.top + 3; y < box.bottom; y += 7) {
      for (double x = box.left + 3; x < box.right; x += 5) {
        const int dx = int(x * c.ratio), dy = int(y * c.ratio);
        const Offset centre{(dx + 0.5) / c.ratio, (dy + 0.5) / c.ratio};
        if ((centre - box.center()).distance() > lens.size / 2 - 2) continue;
        const Offset s = lens.source(centre) * c.ratio;
        auto clear = [&](double v) {
          double f = std::fmod(v, kCell * c.ratio);
          return f > 1.5 && f < kCell * c.ratio - 1.5;
        };
        if (!clear(s.dx) || !clear(s.dy)) continue;
        ++checked;
        ASSERT_EQ(t.capture().colorAt(dx, dy), checkerAt(lens.source(centre))) << "at device " << dx << "," << dy;
      }
    }
    EXPECT_GT(checked, 50);
    // Outside the lens the backdrop is untouched.
    EXPECT_EQ(t.colorAt({box.left - 5, box.top + 5}), checkerAt({box.left - 5, box.top + 5}));
  }
}

TEST(RawMagnifier, ClipsToItsShapeWithTheBorderInsideAndTheShadowOutside) {
  const Color red(0xffff0000);
  struct Case {
    const char* name;
    BoxShape shape;
    BorderRadius radius;
    bool cornerMagnified;  // whether (162, 112), near the top-left corner, lies inside the shape
  };
  const Case cases[] = {
      {"circle", BoxShape::circle, {}, false},
      {"rounded rectangle", BoxShape::rectangle, BorderRadius::circular(20), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lens lens{.topLeft = {150, 100}, .size = 100, .magnification = 2, .focalPointOffset = {13, 4}};
    lens.decoration = {.shape = c.shape,
                       .borderRadius = c.radius,
                       .border = {red, 4},
                       .shadows = {BoxShadow{Color(0x80000000), {0, 6}, 0, 0}}};
    Scene scene;
    ComponentTester t(kView);
    t.pumpComponent(scene.build(lens));
    // The border, 4 pixels wide inside the edge, at the middle of the top and left sides.
    EXPECT_EQ(t.colorAt({200.5, 102}), red);
    EXPECT_EQ(t.colorAt({152, 150.5}), red);
    // The very corner of the box is outside both shapes: the backdrop shows as it is.
    EXPECT_EQ(t.colorAt({151, 101}), checkerAt({151, 101}));
    // Near the corner, inside the rounded rectangle but outside the circle.
    const Offset p{162.5, 112.5};
    ASSERT_NE(checkerAt(lens.source(p)), checkerAt(p)) << "the fixture must tell them apart";
    EXPECT_EQ(t.colorAt(p), c.cornerMagnified ? checkerAt(lens.source(p)) : checkerAt(p));
    // The shadow, 6 pixels down, shows below the bottom edge at half strength.
    const Color below = t.colorAt({200.5, 203.5}), backdrop = checkerAt({200.5, 203.5});
    EXPECT_NEAR(below.red(), backdrop.red() / 2, 2);
    EXPECT_NEAR(below.green(), backdrop.green() / 2, 2);
  }
}

TEST(RawMagnifierRepaint, MovingRepaintsOnlyItsOldAndNewAreasFromTheCachedBackdrop) {
  const MagnifierDecoration ring{.border = {Color(0xfff2eaf2), 2},
                                 .shadows = {BoxShadow{Color(0x66000000), {0, 3}, 8, 0}}};
  // Near, far, past the bottom-right corner, past the top-left corner (where it reads beyond
  // the view), and back.
  const Offset path[] = {{130, 95}, {250, 170}, {340, 250}, {-40, -30}, {100, 80}};
  for (bool inGroup : {false, true}) {
    SCOPED_TRACE(inGroup ? "inside an opacity group" : "plain");
    Scene scene;
    scene.inOpacityGroup = inGroup;
    Lens lens{.topLeft = {100, 80}, .size = 80, .magnification = 1.5, .decoration = ring};
    ComponentTester t(kView);
    t.pumpComponent(scene.build(lens));
    ASSERT_EQ(*scene.checkerPaints, 1);
    for (Offset to : path) {
      const Rect before = lens.box();
      lens.topLeft = to;
      const int paintsBefore = *scene.checkerPaints;
      t.pumpComponent(scene.build(lens));
      const int paintsAfter = *scene.checkerPaints;
      expectSameAsFreshFrame(t, scene, lens, "after a move");
      if (inGroup) continue;  // painted the plain way: correct, not cheap
      EXPECT_EQ(paintsAfter, paintsBefore) << "the content beneath was painted again";
      EXPECT_TRUE(t.lastFrame().backdropRepainted.isEmpty());
      // Old and new areas, grown by the shadow's reach (three deviations of its blur, and its
      // offset).
      const Rect bound = before.expandToInclude(lens.box()).inflate(22).intersect(Rect::fromOffsetSize({}, kView));
      const Rect repainted = t.lastFrame().repainted;
      EXPECT_FALSE(repainted.isEmpty());
      EXPECT_EQ(repainted.intersect(bound), repainted);
    }
  }
}

TEST(RawMagnifierRepaint, ContentBeneathChangingInTheReadRectUpdatesTheLens) {
  // The lens sits up and to the right and looks at (100, 200), as a loupe looks at a finger.
  Lens lens{.topLeft = {200, 20}, .size = 100, .magnification = 1.5};
  lens.focalPointOffset = Offset{100, 200} - lens.box().center();
  Scene scene;
  scene.spots = {{Rect::fromCenter({100, 200}, 10, 10), Color(0xffff0000)},
                 {Rect::fromCenter({360, 260}, 10, 10), Color(0xffff0000)}};
  ComponentTester t(kView);
  t.pumpComponent(scene.build(lens));
  EXPECT_EQ(t.colorAt(lens.box().center()), Color(0xffff0000));

  scene.spots[0].second = Color(0xff00ff00);
  t.pumpComponent(scene.build(lens));
  EXPECT_EQ(t.colorAt(lens.box().center()), Color(0xff00ff00));
  EXPECT_EQ(t.lastFrame().backdropRepainted, Rect(95, 195, 105, 205)) << "only the spot is painted again";
  EXPECT_TRUE(t.lastFrame().repainted.overlaps(lens.box()));
  expectSameAsFreshFrame(t, scene, lens, "after the spot changed");

  // A change beneath that the lens neither covers nor reads leaves the lens alone.
  scene.spots[1].second = Color(0xff00ff00);
  t.pumpComponent(scene.build(lens));
  EXPECT_EQ(t.lastFrame().backdropRepainted, Rect(355, 255, 365, 265));
  EXPECT_FALSE(t.lastFrame().repainted.overlaps(lens.box()));
  expectSameAsFreshFrame(t, scene, lens, "after the spot moved away");
}

TEST(RawMagnifierRepaint, DegenerateLensesPaintSafely) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Lens lens;
  };
  const Case cases[] = {
      {"zero size", {.topLeft = {100, 100}, .size = 0}},
      {"huge magnification", {.topLeft = {100, 100}, .size = 80, .magnification = 1e9}},
      {"tiny magnification", {.topLeft = {100, 100}, .size = 80, .magnification = 1e-9}},
      {"NaN magnification", {.topLeft = {100, 100}, .size = 80, .magnification = nan}},
      {"negative magnification", {.topLeft = {100, 100}, .size = 80, .magnification = -2}},
      {"focal point far outside", {.topLeft = {100, 100}, .size = 80, .focalPointOffset = {1e7, -1e7}}},
      {"wholly outside the view", {.topLeft = {1000, -500}, .size = 80}},
      {"huge lens", {.topLeft = {-1e6, -1e6}, .size = 3e6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    Lens lens = c.lens;
    ComponentTester t(kView);
    t.pumpComponent(scene.build(lens));
    lens.topLeft += Offset(13, 7);
    t.pumpComponent(scene.build(lens));
    expectSameAsFreshFrame(t, scene, lens, "after a move");
  }
  // What some of them show: a huge magnification fills the lens with the focal pixel, an
  // invalid one shows the backdrop unscaled.
  Scene scene;
  ComponentTester t(kView);
  t.pumpComponent(scene.build({.topLeft = {100, 100}, .size = 80, .magnification = 1e9, .focalPointOffset = {5, 5}}));
  EXPECT_EQ(t.colorAt({125, 165}), checkerAt({145, 145}));
  t.pumpComponent(scene.build({.topLeft = {100, 100}, .size = 80, .magnification = nan}));
  EXPECT_EQ(t.colorAt({125, 165}), checkerAt({125, 165}));
}

TEST(RawMagnifierGolden, ALensOverText) {
  ComponentTester t({240, 120}, 2.0);
  const std::string words =
      "Remote control works on Android phones only: an iPhone does not let any app tap on its screen for someone else.";
  const Lens lens{.topLeft = {120, 8}, .size = 90, .magnification = 1.5};
  ComponentRef page = make<ColoredBox>(
      Color(0xfffbf8ff),
      make<Padding>(EdgeInsets::all(8), make<Text>(words, TextStyle{.fontSize = 14, .color = Color(0xff1b1b21)})));
  // The lens looks at the start of the text, 70 pixels left of and below its centre, and is
  // tinted faintly, as a loupe is.
  const MagnifierDecoration ring{.border = {Color(0xffc8c0d0), 2},
                                 .shadows = {BoxShadow{Color(0x66000000), {0, 3}, 8, 0}}};
  t.pumpComponent(make<Stack>(std::vector<ComponentRef>{
      page,
      make<FloatingLayer>(make<Transform>(
          Matrix4::translation(lens.topLeft.dx, lens.topLeft.dy),
          make<RawMagnifier>(Size{lens.size, lens.size}, lens.magnification, Offset{-100, 10}, ring,
                             make<ColoredBox>(Color(0x12000000))))),
  }));
  GoldenResult r = t.compareWithGolden("magnifier_over_text.png", 2);
  EXPECT_TRUE(r.matches || r.updated) << r.message;
}

}  // namespace raw_magnifier_test
}  // namespace ve
