// Hit paths and transforms to the root.
#include "engine/rendering/hit_testing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rendering/render_ignore_pointer.h"
#include "engine/rendering/render_padding.h"
#include "engine/rendering/render_positioned_box.h"
#include "engine/rendering/render_stack.h"
#include "engine/rendering/render_test_support.h"
#include "engine/rendering/render_transform.h"

namespace ve {
namespace hit_testing_test {

using testing::ProbeBox;
using testing::TestView;

// A target that is not a render object, as the input system's own entry is.
struct InputEntry : HitTestTarget {
  void handleEvent(const PointerEvent&, const HitTestEntry&) override {}
};

TEST(HitPath, DeepestFirstThenAncestorsThenTheNonRenderEntry) {
  TestView view({100, 100});
  // The padding sits at the view's origin and the probe covers (10, 10) to (30, 30), so the point
  // (15, 25) is inside the probe and becomes (5, 15) in its coordinates.
  auto* align = view.setChild(std::make_unique<RenderPositionedBox>(Alignment::topLeft()));
  auto* padding = static_cast<RenderPadding*>(align->insertChild(std::make_unique<RenderPadding>(EdgeInsets::all(10)), 0));
  auto* probe = static_cast<ProbeBox*>(padding->insertChild(std::make_unique<ProbeBox>(Size{20, 20}), 0));
  view.frame();

  HitTestResult result;
  view.view.hitTest(result, {15, 25});
  InputEntry input;
  // Added after the walk, when every pushed transform has been popped, so this entry gets the
  // identity transform and goes last.
  result.add(input);
  std::vector<HitTestTarget*> path;
  for (const auto& e : result.path()) path.push_back(e.target);
  std::vector<HitTestTarget*> expected{probe, padding, align, &view.view, &input};
  EXPECT_EQ(path, expected);
  // Each entry maps the root point into its own coordinates.
  EXPECT_EQ(result.path()[0].localPosition({15, 25}), Offset(5, 15));
  EXPECT_EQ(dynamic_cast<RenderObject*>(result.path().back().target), nullptr);

  HitTestResult miss;
  view.view.hitTest(miss, {5, 5});  // inside the padding but not on the probe
  // The view adds itself even when nothing below it is hit, while the padding and the alignment
  // stay out of the path when their child misses.
  ASSERT_EQ(miss.path().size(), 1u);
  EXPECT_EQ(miss.path()[0].target, &view.view);
}

TEST(HitPath, EntriesOfDestroyedTargetsAreNotAlive) {
  HitTestResult result;
  {
    // The inner scope destroys the box while the result still holds its entry. The entry's target
    // pointer then dangles, and isAlive() can still answer because it reads the weak pointer and
    // does not dereference the target.
    ProbeBox box;
    result.add(box);
    EXPECT_TRUE(result.path()[0].isAlive());
  }
  EXPECT_FALSE(result.path()[0].isAlive());
}

TEST(HitPath, IgnoredSubtreesLetPointersThrough) {
  TestView view({50, 50});
  auto* ignore = view.setChild(std::make_unique<RenderIgnorePointer>(true));
  ignore->setChild(std::make_unique<ProbeBox>(Size{50, 50}));
  view.frame();
  HitTestResult result;
  view.view.hitTest(result, {10, 10});
  ASSERT_EQ(result.path().size(), 1u);
  EXPECT_EQ(result.path()[0].target, &view.view);
}

TEST(Transforms, BoxUnderATransformReportsItsTransformAndIsHitWhereItIsShown) {
  TestView view({200, 200});
  auto* padding = view.setChild(std::make_unique<RenderPadding>(EdgeInsets::all(10)));
  auto* stack = static_cast<RenderStack*>(padding->insertChild(std::make_unique<RenderStack>(), 0));
  // The product scales first and then moves. With the padding's 10 added, a probe point (x, y)
  // lands at (40 + 2x, 15 + 3y) in the root, so (20, 10) gives (80, 45).
  Matrix4 m = Matrix4::translation(30, 5) * Matrix4::scaling(2, 3);
  auto* transform = static_cast<RenderTransform*>(stack->insertChild(std::make_unique<RenderTransform>(m), 0));
  auto* probe = static_cast<ProbeBox*>(transform->insertChild(std::make_unique<ProbeBox>(Size{20, 10}), 0));
  view.frame();

  Matrix4 toRoot = probe->transformTo(nullptr);
  EXPECT_EQ(toRoot.transformPoint({0, 0}), Offset(40, 15));
  EXPECT_EQ(toRoot.transformPoint({20, 10}), Offset(80, 45));
  EXPECT_EQ(probe->globalRect(), Rect(40, 15, 80, 45));
  // The padding lies at the view's origin, so coordinates relative to it equal the root's: 40 + 2
  // * 10 = 60 and 15 + 3 * 5 = 30.
  EXPECT_EQ(probe->localToGlobal({10, 5}, padding), Offset(60, 30));
  ASSERT_TRUE(probe->globalToLocal({60, 30}).has_value());
  EXPECT_EQ(*probe->globalToLocal({60, 30}), Offset(10, 5));

  struct Probe {
    Offset at;
    bool hits;
  };
  // Two points one unit inside opposite corners of the shown rect, then two that lie left of its
  // edge at x = 40.
  for (Probe p : {Probe{{41, 16}, true}, Probe{{79, 44}, true}, Probe{{35, 12}, false}, Probe{{20, 20}, false}}) {
    HitTestResult result;
    view.view.hitTest(result, p.at);
    bool hit = !result.path().empty() && result.path()[0].target == probe;
    EXPECT_EQ(hit, p.hits) << p.at.dx << "," << p.at.dy;
    if (hit) {
      EXPECT_EQ(result.path()[0].localPosition(p.at), *probe->globalToLocal(p.at));
    }
  }
}

// A probe that counts how often a hit test entered it.
class CountingProbe : public ProbeBox {
 public:
  using ProbeBox::ProbeBox;
  // Raised before the base class decides, so a probe that is entered but missed counts too. The
  // test sets it back to 0 for each point.
  int entered = 0;
  bool hitTest(HitTestResult& result, Offset position) override {
    ++entered;
    return ProbeBox::hitTest(result, position);
  }
};

// A container enters only the children whose rect holds the point.
TEST(HitPath, AContainerEntersOnlyTheChildrenThatCanBeHit) {
  TestView view({200, 100});
  auto* stack = static_cast<RenderStack*>(view.setChild(std::make_unique<RenderStack>()));
  // Ten probes in a row, side by side.
  std::vector<CountingProbe*> row;
  for (int i = 0; i < 10; ++i) {
    auto* p = static_cast<CountingProbe*>(stack->insertChild(std::make_unique<CountingProbe>(Size{20, 20}), i));
    // The parent data exists only once the stack has adopted the probe, so the position is set
    // after the insertion and before the first frame lays it out.
    static_cast<StackParentData*>(p->parentData())->position = StackPosition::fromRect(Rect::fromLTWH(i * 20.0, 0, 20, 20));
    row.push_back(p);
  }
  view.frame();

  struct Case {
    Offset at;
    int hit;  // index in the row, -1 for none
  };
  // Probe i covers x from 20i up to, but not including, 20i + 20. So x = 45 is in probe 2, and x =
  // 100, the edge shared by probes 4 and 5, belongs to 5. The bottom edge is outside as well, so y
  // = 20 hits none and leaves the view in front.
  for (Case c : {Case{{45, 10}, 2}, Case{{0, 0}, 0}, Case{{199, 19}, 9}, Case{{100, 10}, 5}, Case{{100, 20}, -1}}) {
    for (CountingProbe* p : row) p->entered = 0;
    HitTestResult result;
    view.view.hitTest(result, c.at);
    const auto* front = result.path().empty() ? nullptr : result.path()[0].target;
    EXPECT_EQ(front, c.hit < 0 ? static_cast<HitTestTarget*>(&view.view) : row[size_t(c.hit)]) << c.at.dx << "," << c.at.dy;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row[size_t(i)]->entered, i == c.hit ? 1 : 0) << "probe " << i << " at " << c.at.dx;
  }
}

// An offset inside a scaling transform: the local position is found through both.
TEST(Transforms, AnOffsetInsideATransformComposesWithIt) {
  TestView view({200, 200});
  auto* stack = static_cast<RenderStack*>(view.setChild(std::make_unique<RenderStack>()));
  Matrix4 m = Matrix4::translation(30, 5) * Matrix4::scaling(2, 3);
  auto* transform = static_cast<RenderTransform*>(stack->insertChild(std::make_unique<RenderTransform>(m), 0));
  auto* inner = static_cast<RenderPadding*>(transform->insertChild(std::make_unique<RenderPadding>(EdgeInsets::all(4)), 0));
  auto* probe = static_cast<ProbeBox*>(inner->insertChild(std::make_unique<ProbeBox>(Size{20, 10}), 0));
  view.frame();
  // The probe's point (7, 3) pushed outwards: the padding makes it (11, 7), the scale (22, 21) and
  // the translation (52, 26). The hit test must undo these in the reverse order to get (7, 3)
  // back.
  const Offset at{30 + 2 * (4 + 7), 5 + 3 * (4 + 3)};
  HitTestResult result;
  view.view.hitTest(result, at);
  ASSERT_FALSE(result.path().empty());
  ASSERT_EQ(result.path()[0].target, probe);
  EXPECT_EQ(result.path()[0].localPosition(at), Offset(7, 3));
}

}  // namespace hit_testing_test
}  // namespace ve
