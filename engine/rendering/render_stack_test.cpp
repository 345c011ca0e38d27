/*
 * Checks how the stack sizes itself, where it places children and which of them a hit reaches. The
 * layout tests call layout() directly on a stack of probe boxes and read back parent-data offsets
 * and sizes. The hit test goes through a view, which must run a frame first so that the boxes have
 * sizes and offsets.
 */
#include "engine/rendering/render_stack.h"

#include <gtest/gtest.h>

#include "engine/rendering/render_test_support.h"

namespace ve {
namespace render_stack_test {

using testing::ProbeBox;

TEST(StackLayout, PlacesPositionedChildrenByRectAndByEdges) {
  struct Case {
    const char* name;
    StackPosition position;
    Rect expected;  // in a 200 x 100 stack; the child prefers 30 x 10
  };
  // Positions list left, top, right, bottom, width, height. In the fourth case the width is 200 -
  // 20 - 20 = 160 and the top is 100 - 0 - 10 = 90.
  const Case cases[] = {
      {"rect", StackPosition::fromRect({10, 20, 60, 45}), {10, 20, 60, 45}},
      {"left and right stretch", {5.0, 0.0, 15.0, {}, {}, {}}, {5, 0, 185, 10}},
      {"right and bottom at natural size", {{}, {}, 10.0, 4.0, {}, {}}, {160, 86, 190, 96}},
      {"left, right and bottom", {20.0, {}, 20.0, 0.0, {}, {}}, {20, 90, 180, 100}},
      {"height only is aligned", {{}, {}, {}, {}, {}, 50.0}, {0, 0, 30, 50}},
  };
  for (const Case& c : cases) {
    RenderStack stack;
    auto* child = stack.add(std::make_unique<ProbeBox>(Size{30, 10}));
    static_cast<StackParentData&>(*child->parentData()).position = c.position;
    stack.layout(BoxConstraints::tight({200, 100}), true);
    EXPECT_EQ(Rect::fromOffsetSize(childOffset(*child), child->size()), c.expected) << c.name;
  }
}

TEST(StackLayout, SizesToNonPositionedChildrenAndAlignsThem) {
  RenderStack stack(Alignment::center());
  auto* big = stack.add(std::make_unique<ProbeBox>(Size{60, 40}));
  auto* small = stack.add(std::make_unique<ProbeBox>(Size{20, 10}));
  auto* pinned = stack.add(std::make_unique<ProbeBox>(Size{5, 5}));
  static_cast<StackParentData&>(*pinned->parentData()).position = {{}, {}, 0.0, 0.0, {}, {}};
  stack.layout(BoxConstraints::loose({300, 300}), true);
  EXPECT_EQ(stack.size(), Size(60, 40));
  EXPECT_EQ(childOffset(*big), Offset(0, 0));
  // Centred in the 60 x 40 stack: (60 - 20) / 2 = 20 and (40 - 10) / 2 = 15.
  EXPECT_EQ(childOffset(*small), Offset(20, 15));
  // Pinned to the right and bottom edges of the stack's own size, not of the 300 x 300 allowed: 60
  // - 5 and 40 - 5.
  EXPECT_EQ(childOffset(*pinned), Offset(55, 35));
}

TEST(StackHitTest, TopMostChildWins) {
  testing::TestView view({100, 100});
  auto* stack = view.setChild(std::make_unique<RenderStack>());
  auto* below = stack->add(std::make_unique<ProbeBox>(Size{50, 50}));
  auto* above = stack->add(std::make_unique<ProbeBox>(Size{20, 20}));
  static_cast<StackParentData&>(*above->parentData()).position = StackPosition::fromRect({10, 10, 30, 30});
  view.frame();
  HitTestResult inside;
  view.view.hitTest(inside, {15, 15});
  ASSERT_GE(inside.path().size(), 2u);
  EXPECT_EQ(inside.path()[0].target, above);
  HitTestResult beside;
  // Inside the 50 x 50 box below, but past the upper one, which ends at 30.
  view.view.hitTest(beside, {40, 40});
  EXPECT_EQ(beside.path()[0].target, below);
}

}  // namespace render_stack_test
}  // namespace ve
