/*
 * Lays out a row or column in two passes, inflexible children first and then the flexible ones,
 * before it fixes the box's size and places the children in order. Layout stores the excess in
 * overflow_, which painting and childClip read afterwards. Intrinsic queries lay nothing out: they
 * work from the children's own intrinsic extents, through one helper for the main axis and one for
 * the cross axis.
 */
#include "engine/rendering/render_flex.h"

#include <algorithm>

namespace ve {

namespace {
// The cast is unchecked and relies on setupParentData having given the child a FlexParentData.
const FlexParentData& flexData(const RenderBox& child) { return static_cast<const FlexParentData&>(*child.parentData()); }
}  // namespace

void RenderFlex::setFlexLayout(const FlexLayout& layout) {
  if (layout == layout_) return;
  layout_ = layout;
  markNeedsLayout();
}

void RenderFlex::setupParentData(RenderObject& child) const {
  ensureParentData<FlexParentData>(child);
}

void RenderFlex::performLayout() {
  const bool horizontal = layout_.direction == Axis::horizontal;
  const BoxConstraints& c = constraints();
  const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
  const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
  const bool boundedMain = std::isfinite(maxMain);
  auto mainOf = [&](Size s) { return horizontal ? s.width : s.height; };
  auto crossOf = [&](Size s) { return horizontal ? s.height : s.width; };
  auto makeConstraints = [&](double minMain, double maxMainC) {
    // Stretch makes the cross axis tight by raising the minimum to the maximum. When the cross
    // axis is unbounded the minimum drops to 0, as an infinite minimum would force an infinite
    // size on the child.
    double minCross = layout_.crossAxisAlignment == CrossAxisAlignment::stretch ? maxCross : 0;
    if (!std::isfinite(minCross)) minCross = 0;
    return horizontal ? BoxConstraints(minMain, maxMainC, minCross, maxCross)
                      : BoxConstraints(minCross, maxCross, minMain, maxMainC);
  };

  // First the inflexible children, at their natural main-axis size.
  int totalFlex = 0;
  double allocated = 0, crossSize = 0;
  for (auto& child : children_) {
    int flex = flexData(*child).flex;
    // These children wait until the inflexible total is known. In an unbounded main axis totalFlex
    // stays 0, so the second pass does not run.
    if (flex > 0 && boundedMain) {
      totalFlex += flex;
      continue;
    }
    child->layout(makeConstraints(0, kInfinity), true);
    allocated += mainOf(child->size());
    crossSize = std::max(crossSize, crossOf(child->size()));
  }
  // Then the flexible ones share what is left.
  const double free = std::max(0.0, (boundedMain ? maxMain : 0) - allocated);
  double allocatedFlexible = 0;
  if (totalFlex > 0) {
    // With 100 available, 10 taken and factors 1 and 3, perFlex is 22.5 and the shares are 22.5
    // and 67.5. What a loose child leaves of its share is not offered to its siblings; it counts
    // as remaining room for the alignment below.
    const double perFlex = free / totalFlex;
    for (auto& child : children_) {
      const FlexParentData& d = flexData(*child);
      if (d.flex <= 0) continue;
      double share = perFlex * d.flex;
      child->layout(makeConstraints(d.fit == FlexFit::tight ? share : 0, share), true);
      allocatedFlexible += mainOf(child->size());
      crossSize = std::max(crossSize, crossOf(child->size()));
    }
  }
  const double used = allocated + allocatedFlexible;

  double mainSize = (layout_.mainAxisSize == MainAxisSize::max && boundedMain) ? maxMain : used;
  if (layout_.crossAxisAlignment == CrossAxisAlignment::stretch && std::isfinite(maxCross)) crossSize = maxCross;
  setSize(horizontal ? c.constrain({mainSize, crossSize}) : c.constrain({crossSize, mainSize}));
  // Read back because the constraints may have changed both extents. Children using 130 in a row
  // limited to 100 give a mainSize of 100 and an overflow of 30.
  mainSize = mainOf(size());
  crossSize = crossOf(size());
  overflow_ = std::max(0.0, used - mainSize);

  // Place the children along the main axis.
  const double remaining = std::max(0.0, mainSize - used);
  const int n = childCount();
  double leading = 0, between = 0;
  // With 30 remaining and 3 children, spaceBetween leaves gaps of 15 and none at the ends,
  // spaceAround gaps of 10 with 5 at each end, and spaceEvenly 7.5 everywhere. A lone child under
  // spaceBetween stays at the start.
  switch (layout_.mainAxisAlignment) {
    case MainAxisAlignment::start: break;
    case MainAxisAlignment::end: leading = remaining; break;
    case MainAxisAlignment::center: leading = remaining / 2; break;
    case MainAxisAlignment::spaceBetween: between = n > 1 ? remaining / (n - 1) : 0; break;
    case MainAxisAlignment::spaceAround:
      between = n > 0 ? remaining / n : 0;
      leading = between / 2;
      break;
    case MainAxisAlignment::spaceEvenly:
      between = n > 0 ? remaining / (n + 1) : 0;
      leading = between;
      break;
  }
  double pos = leading;
  for (auto& child : children_) {
    double cross = 0;
    double free = crossSize - crossOf(child->size());
    switch (layout_.crossAxisAlignment) {
      case CrossAxisAlignment::start:
      case CrossAxisAlignment::stretch: break;
      case CrossAxisAlignment::end: cross = free; break;
      case CrossAxisAlignment::center: cross = free / 2; break;
    }
    setChildOffset(*child, horizontal ? Offset(pos, cross) : Offset(cross, pos));
    pos += mainOf(child->size()) + between;
  }
}

// This is the same rectangle that paint clips to, in the box's own coordinates; keep the two in
// step.
std::optional<Rect> RenderFlex::childClip() const {
  if (overflow_ > 0) return Rect::fromOffsetSize({}, size());
  return std::nullopt;
}

void RenderFlex::paint(PaintingContext& context, Offset offset) {
  if (overflow_ <= 0) {
    paintChildren(context, offset);
    return;
  }
  context.pushClipRect(offset, Rect::fromOffsetSize({}, size()),
                       [this](PaintingContext& ctx, Offset o) { paintChildren(ctx, o); });
}

double RenderFlex::computeMinIntrinsicWidth(double height) {
  return layout_.direction == Axis::horizontal ? mainIntrinsic(Extent::min, height) : crossIntrinsic(Extent::min, height);
}

double RenderFlex::computeMaxIntrinsicWidth(double height) {
  return layout_.direction == Axis::horizontal ? mainIntrinsic(Extent::max, height) : crossIntrinsic(Extent::max, height);
}

double RenderFlex::computeMinIntrinsicHeight(double width) {
  return layout_.direction == Axis::vertical ? mainIntrinsic(Extent::min, width) : crossIntrinsic(Extent::min, width);
}

double RenderFlex::computeMaxIntrinsicHeight(double width) {
  return layout_.direction == Axis::vertical ? mainIntrinsic(Extent::max, width) : crossIntrinsic(Extent::max, width);
}

// Finds the largest extent per unit of flex and grants it to every unit, so no flexible child's
// share falls below its own extent. An inflexible 10 with flexible extents of 20 at factor 1 and
// 90 at factor 3 gives 10 + 30 * 4 = 130.
double RenderFlex::mainIntrinsic(Extent extent, double crossExtent) {
  const bool horizontal = layout_.direction == Axis::horizontal;
  auto mainOf = [&](RenderBox& child) {
    if (horizontal)
      return extent == Extent::min ? child.minIntrinsicWidth(crossExtent) : child.maxIntrinsicWidth(crossExtent);
    return extent == Extent::min ? child.minIntrinsicHeight(crossExtent) : child.maxIntrinsicHeight(crossExtent);
  };
  double inflexible = 0, largestPerFlex = 0;
  int totalFlex = 0;
  for (auto& child : children_) {
    int flex = flexData(*child).flex;
    if (flex > 0) {
      totalFlex += flex;
      largestPerFlex = std::max(largestPerFlex, mainOf(*child) / flex);
    } else {
      inflexible += mainOf(*child);
    }
  }
  return inflexible + largestPerFlex * totalFlex;
}

double RenderFlex::crossIntrinsic(Extent extent, double mainExtent) {
  const bool horizontal = layout_.direction == Axis::horizontal;
  auto crossOf = [&](RenderBox& child, double main) {
    if (horizontal)
      return extent == Extent::min ? child.minIntrinsicHeight(main) : child.maxIntrinsicHeight(main);
    return extent == Extent::min ? child.minIntrinsicWidth(main) : child.maxIntrinsicWidth(main);
  };
  // The maximum is used even for a minimum query, because it stands in for the size an inflexible
  // child takes when laid out with no main-axis limit.
  auto naturalMain = [&](RenderBox& child) {
    return horizontal ? child.maxIntrinsicWidth(kInfinity) : child.maxIntrinsicHeight(kInfinity);
  };
  double cross = 0, inflexible = 0;
  int totalFlex = 0;
  for (auto& child : children_) {
    int flex = flexData(*child).flex;
    if (flex > 0) {
      totalFlex += flex;
      continue;
    }
    double main = naturalMain(*child);
    inflexible += main;
    cross = std::max(cross, crossOf(*child, main));
  }
  if (totalFlex > 0) {
    // This needs the complete inflexible sum, hence the second loop. A main extent of 100 with 40
    // inflexible and factors 1 and 2 measures the flexible children at 20 and 40; an infinite
    // extent measures them unbounded.
    const double perFlex = std::isfinite(mainExtent) ? std::max(0.0, mainExtent - inflexible) / totalFlex : kInfinity;
    for (auto& child : children_) {
      int flex = flexData(*child).flex;
      if (flex > 0) cross = std::max(cross, crossOf(*child, perFlex * flex));
    }
  }
  return cross;
}

}  // namespace ve
