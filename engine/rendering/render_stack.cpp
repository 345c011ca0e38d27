/*
 * Sizes the stack, places its children and measures its intrinsic extents. Layout makes two passes
 * over the children: the first lays out the non-positioned ones and settles the stack's size from
 * them, the second aligns those and lays out the positioned ones, whose edges are measured against
 * that size. The resulting offsets go into each child's parent data.
 */
#include "engine/rendering/render_stack.h"

#include <algorithm>

namespace ve {

void RenderStack::setAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsLayout();
}

void RenderStack::setFit(StackFit f) {
  if (f == fit_) return;
  fit_ = f;
  markNeedsLayout();
}

void RenderStack::performLayout() {
  const BoxConstraints& c = constraints();
  BoxConstraints nonPositioned = fit_ == StackFit::loose     ? c.loosen()
                                 : fit_ == StackFit::expand ? BoxConstraints::tight(c.biggest())
                                                            : c;
  bool anyNonPositioned = false;
  double width = c.minWidth, height = c.minHeight;
  for (auto& child : children_) {
    auto& data = static_cast<StackParentData&>(*child->parentData());
    if (data.position.isPositioned()) continue;
    anyNonPositioned = true;
    child->layout(nonPositioned, true);
    width = std::max(width, child->size().width);
    height = std::max(height, child->size().height);
  }
  // With only positioned children the stack takes the biggest size allowed. Where that is
  // infinite, the next line falls back to width and height, which still hold the minimum
  // constraints.
  Size size = anyNonPositioned ? c.constrain({width, height}) : c.biggest();
  if (!size.isFinite()) size = c.constrain({width, height});
  setSize(size);
  size = this->size();

  for (auto& child : children_) {
    auto& data = static_cast<StackParentData&>(*child->parentData());
    const StackPosition& p = data.position;
    if (!p.isPositioned()) {
      data.offset = alignment_.inscribe(size, child->size());
      continue;
    }
    // Each axis: the extent is fixed by width, or by both edges.
    std::optional<double> w = p.width, h = p.height;
    // An explicit width wins over the two edges. In a stack 200 wide, left 5 and right 15 give
    // 180; edges that cross give 0, not a negative extent.
    if (!w && p.left && p.right) w = std::max(0.0, size.width - *p.right - *p.left);
    if (!h && p.top && p.bottom) h = std::max(0.0, size.height - *p.bottom - *p.top);
    child->layout(BoxConstraints::tightFor(w, h), true);
    Size cs = child->size();
    Offset aligned = alignment_.inscribe(size, cs);
    // Left wins when both edges are set. With right alone, the child's laid out width is needed:
    // 200 - 10 - 30 puts it at 160.
    double x = p.left ? *p.left : p.right ? size.width - *p.right - cs.width : aligned.dx;
    double y = p.top ? *p.top : p.bottom ? size.height - *p.bottom - cs.height : aligned.dy;
    data.offset = {x, y};
  }
}

// Gives 0 when there are no children or all are positioned.
template <class Measure>
double RenderStack::largestUnpositioned(Measure measure) const {
  double largest = 0;
  for (const auto& child : children_) {
    if (static_cast<const StackParentData&>(*child->parentData()).position.isPositioned()) continue;
    largest = std::max(largest, measure(*child));
  }
  return largest;
}

double RenderStack::computeMinIntrinsicWidth(double height) {
  return largestUnpositioned([&](RenderBox& c) { return c.minIntrinsicWidth(height); });
}
double RenderStack::computeMaxIntrinsicWidth(double height) {
  return largestUnpositioned([&](RenderBox& c) { return c.maxIntrinsicWidth(height); });
}
double RenderStack::computeMinIntrinsicHeight(double width) {
  return largestUnpositioned([&](RenderBox& c) { return c.minIntrinsicHeight(width); });
}
double RenderStack::computeMaxIntrinsicHeight(double width) {
  return largestUnpositioned([&](RenderBox& c) { return c.maxIntrinsicHeight(width); });
}

}  // namespace ve
