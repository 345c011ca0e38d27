/*
 * Checks how boxes report the size they would like before layout, and how a parent places a child
 * by its size. A table of small trees is measured without a view or a frame, each against four
 * expected extents. Another test runs frames to see that a changed child resizes the box that
 * measured it, even with a relayout boundary between them. The rest drives a single-child layout
 * through a delegate that places the child next to an anchor rect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/rendering/render_constrained_box.h"
#include "engine/rendering/render_custom_single_child_layout.h"
#include "engine/rendering/render_flex.h"
#include "engine/rendering/render_intrinsic_box.h"
#include "engine/rendering/render_padding.h"
#include "engine/rendering/render_positioned_box.h"
#include "engine/rendering/render_stack.h"
#include "engine/rendering/render_test_support.h"
#include "engine/rendering/render_viewport.h"

namespace ve {
namespace intrinsic_size_test {

using testing::ProbeBox;

std::unique_ptr<RenderFlex> flexOf(Axis axis, std::vector<std::pair<Size, int>> children) {
  auto flex = std::make_unique<RenderFlex>(FlexLayout{axis});
  for (auto [size, factor] : children) {
    RenderObject* child = flex->insertChild(std::make_unique<ProbeBox>(size), 1 << 20);
    // The factor goes in after the insertion because the parent creates this data when it adopts
    // the child. A factor of 0 makes the child inflexible, so it takes its own size.
    static_cast<FlexParentData&>(*child->parentData()).flex = factor;
  }
  return flex;
}

struct IntrinsicCase {
  const char* name;
  // A factory rather than a box, so the static table holds no render objects and the test builds
  // and owns each tree.
  std::function<std::unique_ptr<RenderBox>()> make;
  double minWidth, maxWidth, minHeight, maxHeight;  // at an unbounded extent
};

// In the flexible row, the fixed child takes 5. The others need 10 / 1 = 10 and 30 / 2 = 15 per
// unit of flex; the larger wins, and 15 * 3 units + 5 gives 50.
const IntrinsicCase kCases[] = {
    {"a row adds widths and takes the tallest",
     [] { return flexOf(Axis::horizontal, {{{30, 20}, 0}, {{20, 10}, 0}}); }, 50, 50, 20, 20},
    {"a column adds heights and takes the widest",
     [] { return flexOf(Axis::vertical, {{{30, 20}, 0}, {{20, 10}, 0}}); }, 30, 30, 30, 30},
    {"flexible children need the room that gives each its width at its share",
     [] { return flexOf(Axis::horizontal, {{{5, 10}, 0}, {{10, 10}, 1}, {{30, 10}, 2}}); }, 50, 50, 10, 10},
    {"padding adds its insets",
     [] {
       // The first and third insets are horizontal, 10 + 1 + 3 = 14, and the second and fourth
       // vertical, 10 + 2 + 4 = 16.
       auto padding = std::make_unique<RenderPadding>(EdgeInsets(1, 2, 3, 4));
       padding->insertChild(std::make_unique<ProbeBox>(Size{10, 10}), 0);
       return padding;
     },
     14, 14, 16, 16},
    {"a fixed width overrides the child's",
     [] {
       auto box = std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(40.0, std::nullopt));
       box->insertChild(std::make_unique<ProbeBox>(Size{10, 12}), 0);
       return box;
     },
     40, 40, 12, 12},
    {"a stack is its largest unpositioned child",
     [] {
       auto stack = std::make_unique<RenderStack>();
       stack->insertChild(std::make_unique<ProbeBox>(Size{10, 30}), 0);
       stack->insertChild(std::make_unique<ProbeBox>(Size{25, 5}), 1);
       // Larger than both siblings, so it would show in the result if positioned children counted.
       // Width 25 and height 30 come from different children.
       RenderObject* positioned = stack->insertChild(std::make_unique<ProbeBox>(Size{99, 99}), 2);
       static_cast<StackParentData&>(*positioned->parentData()).position = StackPosition::fromRect({0, 0, 99, 99});
       return stack;
     },
     25, 25, 30, 30},
    {"an alignment with a factor scales the child's",
     [] {
       // Only the width has a factor, 2 * 10 = 20; the height without one stays the child's 10.
       auto align = std::make_unique<RenderPositionedBox>(Alignment::center(), 2.0, std::nullopt);
       align->insertChild(std::make_unique<ProbeBox>(Size{10, 10}), 0);
       return align;
     },
     20, 20, 10, 10},
    {"a viewport is as big as all of its content",
     [] {
       auto viewport = std::make_unique<RenderViewport>(AxisDirection::down, std::make_shared<FixedViewportOffset>(0.0));
       viewport->insertChild(std::make_unique<ProbeBox>(Size{30, 900}), 0);
       return viewport;
     },
     30, 30, 900, 900},
    {"an empty box has no extent", [] { return std::make_unique<RenderFlex>(); }, 0, 0, 0, 0},
};

TEST(IntrinsicSize, OfTheStandardBoxes) {
  for (const IntrinsicCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<RenderBox> box = c.make();
    EXPECT_DOUBLE_EQ(box->minIntrinsicWidth(kInfinity), c.minWidth);
    EXPECT_DOUBLE_EQ(box->maxIntrinsicWidth(kInfinity), c.maxWidth);
    EXPECT_DOUBLE_EQ(box->minIntrinsicHeight(kInfinity), c.minHeight);
    EXPECT_DOUBLE_EQ(box->maxIntrinsicHeight(kInfinity), c.maxHeight);
    // Nonsense extents are read as none rather than poisoning the sums.
    EXPECT_DOUBLE_EQ(box->maxIntrinsicWidth(-5), box->maxIntrinsicWidth(0));
    EXPECT_DOUBLE_EQ(box->maxIntrinsicWidth(std::nan("")), box->maxIntrinsicWidth(0));
  }
}

// A column of fixed height under IntrinsicWidth gets tight constraints and so lays itself out
// alone when a child changes; the width it was given came from the child, so the box above
// must follow.
TEST(IntrinsicSize, AChangeBelowReachesTheBoxThatReadTheSizeAcrossARelayoutBoundary) {
  testing::TestView view({200, 200});
  auto* align = view.setChild(std::make_unique<RenderPositionedBox>(Alignment::topLeft()));
  auto* height = static_cast<RenderConstrainedBox*>(
      align->insertChild(std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(std::nullopt, 20.0)), 0));
  auto* intrinsic = static_cast<RenderIntrinsicWidth*>(height->insertChild(std::make_unique<RenderIntrinsicWidth>(), 0));
  // Stretch makes each child as wide as the column, so the narrow child's width shows which width
  // reached the bottom of the tree.
  auto* column = static_cast<RenderFlex*>(intrinsic->insertChild(
      std::make_unique<RenderFlex>(FlexLayout{Axis::vertical, MainAxisAlignment::start, MainAxisSize::min,
                                              CrossAxisAlignment::stretch}),
      0));
  auto* narrow = static_cast<ProbeBox*>(column->insertChild(std::make_unique<ProbeBox>(Size{30, 10}), 0));
  auto* wide = static_cast<ProbeBox*>(column->insertChild(std::make_unique<ProbeBox>(Size{60, 10}), 1));
  view.frame();
  EXPECT_EQ(intrinsic->size(), (Size{60, 20}));
  EXPECT_EQ(narrow->size().width, 60);
  // Guards the premise: if the column were no boundary, its layout mark would climb to its parents
  // anyway and the checks below would prove nothing.
  ASSERT_TRUE(column->isRelayoutBoundary());

  wide->setPreferred({90, 10});
  view.frame();
  EXPECT_EQ(intrinsic->size(), (Size{90, 20}));
  EXPECT_EQ(narrow->size().width, 90);

  // The widest child is now the narrow one. The result is its preferred 30, not the 90 it was
  // stretched to, so a box can shrink again after growing.
  wide->setPreferred({20, 10});
  view.frame();
  EXPECT_EQ(intrinsic->size(), (Size{30, 20}));
}

// Places the child below an anchor rect, flipped above it when there is no room below, and
// kept inside the box horizontally.
class BelowAnchor final : public SingleChildLayoutDelegate {
 public:
  explicit BelowAnchor(Rect anchor) : anchor_(anchor) {}
  // Loosened so that the child keeps its own size instead of being forced to fill the box.
  BoxConstraints constraintsForChild(const BoxConstraints& c) const override { return c.loosen(); }
  Offset positionForChild(Size size, Size child) const override {
    // An exact fit counts as room. With an anchor from 80 to 90 and a child 30 high, 90 + 30
    // exceeds 100, so y becomes 80 - 30 = 50.
    double y = anchor_.bottom + child.height <= size.height ? anchor_.bottom : anchor_.top - child.height;
    // std::clamp needs its upper bound to be no less than the lower, so the inner max covers a
    // child wider than the box, which then starts at 0.
    double x = std::clamp(anchor_.left, 0.0, std::max(0.0, size.width - child.width));
    return {x, y};
  }
  bool shouldRelayout(const SingleChildLayoutDelegate& old) const override {
    // The cast needs `old` to be a BelowAnchor too, which holds here because these tests set no
    // other delegate type.
    return static_cast<const BelowAnchor&>(old).anchor_ != anchor_;
  }

 private:
  Rect anchor_;
};

TEST(CustomSingleChildLayout, PlacesTheChildByItsSize) {
  struct Case {
    const char* name;
    Rect anchor;
    Offset expected;
  };
  const Case cases[] = {
      {"room below", {10, 10, 30, 20}, {10, 20}},
      {"no room below: above", {10, 80, 30, 90}, {10, 50}},
      {"near the right edge: pulled in", {90, 10, 99, 20}, {60, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestView view({100, 100});
    auto* layout = view.setChild(std::make_unique<RenderCustomSingleChildLayout>(std::make_shared<BelowAnchor>(c.anchor)));
    auto* child = static_cast<ProbeBox*>(layout->insertChild(std::make_unique<ProbeBox>(Size{40, 30}), 0));
    view.frame();
    EXPECT_EQ(layout->size(), (Size{100, 100}));
    EXPECT_EQ(childOffset(*child), c.expected);
  }
}

TEST(CustomSingleChildLayout, ANewDelegateLaysOutAgainOnlyWhenItSaysSo) {
  testing::TestView view({100, 100});
  auto* layout = view.setChild(std::make_unique<RenderCustomSingleChildLayout>(std::make_shared<BelowAnchor>(Rect{0, 0, 10, 10})));
  auto* child = static_cast<ProbeBox*>(layout->insertChild(std::make_unique<ProbeBox>(Size{10, 10}), 0));
  view.frame();
  // A different object with an equal anchor. The mark is checked before another frame runs, since
  // a frame would clear it.
  layout->setDelegate(std::make_shared<BelowAnchor>(Rect{0, 0, 10, 10}));
  EXPECT_FALSE(layout->needsLayout());
  layout->setDelegate(std::make_shared<BelowAnchor>(Rect{5, 0, 15, 20}));
  view.frame();
  EXPECT_EQ(childOffset(*child), (Offset{5, 20}));
}

}  // namespace intrinsic_size_test
}  // namespace ve
