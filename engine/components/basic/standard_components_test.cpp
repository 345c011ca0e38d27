// The standard components that do more than place a child: layout-time building, custom
// painting, fading by an animation, clipping, and icons.
#include <gtest/gtest.h>

#include "engine/base/observable_value.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/clip.h"
#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace standard_components_test {

constexpr Color kRed{0xffff0000};
constexpr Color kBlue{0xff0000ff};

TEST(LayoutBuilder, BuildsFromTheConstraintsItIsGiven) {
  std::vector<BoxConstraints> seen;
  // One builder component is reused for both pumps below, so a second call can come only from new
  // constraints, not from a new component.
  auto builder = make<LayoutBuilder>([&](BuildContext&, const BoxConstraints& c) -> ComponentRef {
    seen.push_back(c);
    // The Align lets the box be narrower than the tight width handed to the builder: 120 / 2 = 60,
    // which is measured further down.
    return make<Align>(Alignment::topLeft(), make<SizedBox>(c.maxWidth / 2, 10.0));
  });
  ComponentTester t({300, 200});
  t.pumpComponent(make<Align>(Alignment::topLeft(), make<SizedBox>(120.0, std::nullopt, builder)));
  ASSERT_EQ(seen.size(), 1u);
  // The SizedBox makes the width tight at 120. Its height is absent, so the range from 0 to the
  // view's 200 passes through the outer Align.
  EXPECT_EQ(seen[0], BoxConstraints(120, 120, 0, 200));
  EXPECT_EQ(t.globalRect(find::byType<LayoutBuilder>()).width(), 120);
  EXPECT_EQ(t.globalRect(find::descendant(find::byType<LayoutBuilder>(), find::byType<SizedBox>())).width(), 60);

  // New constraints build again; a frame that changes nothing does not.
  t.pumpComponent(make<Align>(Alignment::topLeft(), make<SizedBox>(80.0, std::nullopt, builder)));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].maxWidth, 80);
  t.pump();
  EXPECT_EQ(seen.size(), 2u);
}

// Fills its size with a colour; repaints only when the colour differs.
class FillPainter : public CustomPainter {
 public:
  // `paints` is borrowed, so the counter must outlive every painter that points to it.
  FillPainter(Color color, int* paints) : color(color), paints(paints) {}
  const Color color;
  int* const paints;
  void paint(Canvas& canvas, Size size) const override {
    ++*paints;
    canvas.drawRect(Rect::fromOffsetSize({}, size), Paint{color});
  }
  // The cast is unchecked and relies on the old painter being a FillPainter too, which holds here
  // because show() supplies no other kind.
  bool shouldRepaint(const CustomPainter& old) const override {
    return static_cast<const FillPainter&>(old).color != color;
  }
};

TEST(CustomPaint, NewPaintersRepaintOnlyWhenTheyAskTo) {
  // Declared before the tester, so it is destroyed after it and the painters' pointer stays valid.
  int paints = 0;
  ComponentTester t({40, 40});
  auto show = [&](Color c) {
    t.pumpComponent(make<Center>(make<CustomPaint>(std::make_shared<FillPainter>(c, &paints), nullptr, Size{20, 20})));
  };
  show(kRed);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(t.colorAt({20, 20}), kRed);
  show(kRed);  // a new painter object that draws the same
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(t.lastFrame().repainted.isEmpty());
  show(kBlue);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(t.colorAt({20, 20}), kBlue);
  // Only the painter's own area: a 20 x 20 box centred in 40 x 40 starts at (40 - 20) / 2 = 10.
  EXPECT_EQ(t.lastFrame().repainted, Rect(10, 10, 30, 30));
}

TEST(FadeTransition, RepaintsWithoutRebuildingAndExposesItsCurrentOpacity) {
  auto opacity = std::make_shared<ObservableValue<double>>(1.0);
  ComponentTester t({20, 20});
  t.pumpComponent(make<FadeTransition>(opacity, make<ColoredBox>(kRed)));
  // The pointer is kept across the frames below. They rebuild nothing, so the same render object
  // stays in use.
  auto* box = dynamic_cast<RenderAnimatedOpacity*>(t.renderBoxOf(find::byType<FadeTransition>()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(t.colorAt({10, 10}), kRed);

  opacity->set(0.0);
  // Setting the value must request the frame by itself, since no component is pumped again.
  EXPECT_TRUE(t.loop().frameRequested());
  t.pump();
  EXPECT_EQ(box->currentOpacity(), 0.0);
  EXPECT_EQ(t.lastFrame().builds, 0);
  EXPECT_EQ(t.colorAt({10, 10}), colors::white);

  opacity->set(0.5);
  t.pump();
  Color half = t.colorAt({10, 10});
  // Half-opaque red over white gives green 0.5 * 0 + 0.5 * 255 = 127.5, so the tolerance absorbs
  // rounding. Red is 255 in both layers and stays exact.
  EXPECT_NEAR(half.green(), 128, 2);
  EXPECT_EQ(half.red(), 255);
}

TEST(FadeTransition, AChildThatFadesInFromNothingAppearsToSemantics) {
  auto opacity = std::make_shared<ObservableValue<double>>(0.0);
  ComponentTester t({20, 20});
  t.pumpComponent(make<FadeTransition>(opacity, make<Semantics>(SemanticsProperties{.label = "Menu"}, SizedBox::expand())));
  t.enableSemantics();
  EXPECT_TRUE(t.findSemantics({.label = "Menu"}).empty());
  // Any step away from zero has to refresh the semantics as well as the paint: at 0.2 the child is
  // faint, but its node must exist.
  opacity->set(0.2);
  t.pump();
  EXPECT_EQ(t.findSemantics({.label = "Menu"}).size(), 1u);
  opacity->set(0.0);
  t.pump();
  EXPECT_TRUE(t.findSemantics({.label = "Menu"}).empty());
}

TEST(Clip, CutsPaintingAndHitTestingToItsShape) {
  struct Case {
    const char* name;
    ComponentRef clip;
    Offset inside, outside;  // both within the 40 x 40 box
  };
  auto fill = [] { return make<ColoredBox>(kRed); };
  // The circle has radius 20 around (20, 20), and (3, 3) is about 24 from that centre, so it is
  // outside. For the rounded box, (1, 1) is about 15.6 from the corner centre (12, 12), beyond the
  // radius of 12, while (20, 2) lies under the straight top edge.
  const Case cases[] = {
      {"circle", make<ClipOval>(fill()), {20, 20}, {3, 3}},
      {"rounded", make<ClipRRect>(BorderRadius::circular(12), fill()), {20, 2}, {1, 1}},
  };
  for (const Case& c : cases) {
    ComponentTester t({40, 40});
    t.pumpComponent(c.clip);
    EXPECT_EQ(t.colorAt(c.inside), kRed) << c.name;
    EXPECT_EQ(t.colorAt(c.outside), colors::white) << c.name;
    RenderBox* filled = t.renderBoxOf(find::byType<ColoredBox>());
    // The first path entry is the target compared. A point that is cut away still gets a path, but
    // it must start at something other than the filled box.
    EXPECT_EQ(t.binding().hitTest(c.inside).path()[0].target, filled) << c.name;
    EXPECT_NE(t.binding().hitTest(c.outside).path()[0].target, filled) << c.name;
  }
}

TEST(Icon, PaintsKnownNamesAndNothingForUnknownOnes) {
  ComponentTester t({48, 24});
  t.pumpComponent(make<Align>(Alignment::topLeft(), make<Row>(std::vector<ComponentRef>{
      make<Icon>("settings_remote", 24.0, kBlue), make<Icon>("no_such_icon_name", 24.0, kBlue)})));
  // Counts the pixels that are not white in a 24 x 24 cell starting at x0; the two icons fill the
  // cells at 0 and 24.
  auto inked = [&](int x0) {
    int n = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = x0; x < x0 + 24; ++x) n += t.colorAt({double(x), double(y)}) != colors::white;
    return n;
  };
  EXPECT_GT(inked(0), 40);
  EXPECT_EQ(inked(24), 0);
  Finder unknown = find::byPredicate("the unknown icon", [](const Element& e) {
    // The type is checked first, so componentAs is reached only for an Icon.
    return e.component().isExactly<Icon>() && e.componentAs<Icon>().name == "no_such_icon_name";
  });
  // The unknown icon paints nothing but still takes its 24 x 24 place, so a misspelt name does not
  // shift its neighbours.
  EXPECT_EQ(t.globalRect(unknown), Rect(24, 0, 48, 24));
}

}  // namespace standard_components_test
}  // namespace ve
