/*
 * Checks flex layout from a table of cases, comparing the box's size, its overflow and each
 * child's rectangle. A separate test paints an overflowing row and reads pixels on both sides of
 * its edge. The children are probe boxes with a set preferred size, so the expected numbers follow
 * from the flex rules alone.
 */
#include "engine/rendering/render_flex.h"

#include <gtest/gtest.h>

#include "engine/rendering/render_constrained_box.h"
#include "engine/rendering/render_positioned_box.h"
#include "engine/rendering/render_test_support.h"

namespace ve {
namespace render_flex_test {

using testing::ProbeBox;

// In the table, {30} is an inflexible child 30 wide, and {5, 1, FlexFit::tight} prefers 5 but must
// fill its share at factor 1.
struct FlexChild {
  double width;  // preferred
  int flex = 0;
  FlexFit fit = FlexFit::loose;
};

// Give expectedRects one entry per child in the same order, since the test indexes it by child. A
// rectangle reads left, top, right, bottom in the flex box's coordinates, so {30, 0, 50, 20} is a
// child 20 wide placed at 30.
struct FlexCase {
  const char* name;
  FlexLayout layout;
  BoxConstraints constraints;
  std::vector<FlexChild> children;
  Size expectedSize;
  std::vector<Rect> expectedRects;
  double expectedOverflow = 0;
};

// Children are 20 high; the row is 100 wide unless stated.
const FlexCase kCases[] = {
    {"fixed children pack at the start",
     {},
     BoxConstraints::loose({100, 50}),
     {{30}, {20}},
     {100, 20},
     {{0, 0, 30, 20}, {30, 0, 50, 20}}},
    {"a tight flexible child fills what the fixed ones leave",
     {},
     BoxConstraints::loose({100, 50}),
     {{30}, {5, 1, FlexFit::tight}},
     {100, 20},
     {{0, 0, 30, 20}, {30, 0, 100, 20}}},
    {"a loose flexible child keeps its own width within its share",
     {},
     BoxConstraints::loose({100, 50}),
     {{30}, {5, 1, FlexFit::loose}, {10}},
     {100, 20},
     {{0, 0, 30, 20}, {30, 0, 35, 20}, {35, 0, 45, 20}}},
    {"flex factors share the free room in proportion",
     {},
     BoxConstraints::tight({100, 20}),
     {{10}, {0, 1, FlexFit::tight}, {0, 3, FlexFit::tight}},
     {100, 20},
     {{0, 0, 10, 20}, {10, 0, 32.5, 20}, {32.5, 0, 100, 20}}},
    {"minimum main size shrinks to the children and centres nothing",
     {Axis::horizontal, MainAxisAlignment::center, MainAxisSize::min, CrossAxisAlignment::center},
     BoxConstraints::loose({100, 50}),
     {{30}, {20}},
     {50, 20},
     {{0, 0, 30, 20}, {30, 0, 50, 20}}},
    {"space between spreads the leftover between children",
     {Axis::horizontal, MainAxisAlignment::spaceBetween},
     BoxConstraints::loose({100, 50}),
     {{10}, {10}, {10}},
     {100, 20},
     {{0, 0, 10, 20}, {45, 0, 55, 20}, {90, 0, 100, 20}}},
    {"children wider than the row overflow and keep their sizes",
     {},
     BoxConstraints::loose({100, 50}),
     {{80}, {50}, {0, 1, FlexFit::tight}},
     {100, 20},
     {{0, 0, 80, 20}, {80, 0, 130, 20}, {130, 0, 130, 20}},
     30},
    {"a column stretches its children across",
     {Axis::vertical, MainAxisAlignment::end, MainAxisSize::max, CrossAxisAlignment::stretch},
     BoxConstraints::loose({40, 100}),
     {{10}, {10}},
     {40, 100},
     {{0, 60, 40, 80}, {0, 80, 40, 100}}},
};

class FlexLayoutTest : public ::testing::TestWithParam<FlexCase> {};

TEST_P(FlexLayoutTest, PlacesChildren) {
  const FlexCase& c = GetParam();
  RenderFlex flex(c.layout);
  std::vector<ProbeBox*> boxes;
  for (const FlexChild& child : c.children) {
    // Preferred height 20; for a column the "width" is along the main axis.
    Size preferred = c.layout.direction == Axis::horizontal ? Size(child.width, 20) : Size(20, 20);
    auto* box = static_cast<ProbeBox*>(flex.add(std::make_unique<ProbeBox>(preferred)));
    // The factor and fit can be set only after add, when the child has its parent data, and must
    // be set before layout, which reads them.
    auto& data = static_cast<FlexParentData&>(*box->parentData());
    data.flex = child.flex;
    data.fit = child.fit;
    // The flex box owns the child; these plain pointers are valid while `flex` lives.
    boxes.push_back(box);
  }
  flex.layout(c.constraints, true);
  EXPECT_EQ(flex.size(), c.expectedSize);
  EXPECT_DOUBLE_EQ(flex.overflow(), c.expectedOverflow);
  for (size_t i = 0; i < boxes.size(); ++i) {
    Rect actual = Rect::fromOffsetSize(childOffset(*boxes[i]), boxes[i]->size());
    EXPECT_EQ(actual, c.expectedRects[i]) << "child " << i;
  }
}

// Test names may not contain spaces, so each character that is not a letter or digit becomes an
// underscore. Case names must still differ after that, because duplicate names are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, FlexLayoutTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The view is 200 wide but the row only 100, which leaves room where unclipped paint would show.
// The red child spans 80 to 130, so x = 99 and x = 110 both fall within it, and only the clip at
// 100 can make the second one white.
TEST(FlexLayout, OverflowIsClippedWhenPainted) {
  testing::TestView view({200, 20});
  auto* left = view.setChild(std::make_unique<RenderPositionedBox>(Alignment::topLeft()));
  auto* fixed = static_cast<RenderConstrainedBox*>(
      left->insertChild(std::make_unique<RenderConstrainedBox>(BoxConstraints::tight({100, 20})), 0));
  auto* row = static_cast<RenderFlex*>(fixed->insertChild(std::make_unique<RenderFlex>(), 0));
  row->add(std::make_unique<ProbeBox>(Size{80, 20}));
  row->add(std::make_unique<ProbeBox>(Size{50, 20}, Color(0xffff0000)));
  view.frame();
  EXPECT_EQ(row->overflow(), 30);
  // The second child shows up to the row's edge and not beyond it.
  EXPECT_EQ(view.pixels.colorAt(99, 10), Color(0xffff0000));
  EXPECT_EQ(view.pixels.colorAt(110, 10), colors::white);
}

}  // namespace render_flex_test
}  // namespace ve
