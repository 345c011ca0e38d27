/*
 * Lays out one child without limit along the scroll axis and shows the part that the offset's
 * pixels select. Layout fixes the viewport's size first, then the child's, and reports the
 * resulting scroll range to the offset. Painting, hit testing and the paint transform all take the
 * child's position from contentPaintOffset(), so what is seen, what is hit and what is reported to
 * descendants stay in agreement.
 */
#include "engine/rendering/render_viewport.h"

#include <algorithm>
#include <limits>

#include "engine/rendering/painting_context.h"

namespace ve {

RenderViewport::RenderViewport(AxisDirection direction, std::shared_ptr<ViewportOffset> offset)
    : BoxChildSlot(direction, std::move(offset)) {}

void RenderViewport::offsetChanged() {
  // Only the paint offset depends on the pixels: a scroll repaints, it does not lay out. What
  // lies inside moved on screen, so the semantics rects follow.
  markNeedsPaint();
  markNeedsSemanticsUpdate();
}

// takeViewportSize() must come first: it sets the size that the cross extent is read from, and it
// tells the offset the viewport's extent before the content range follows.
void RenderViewport::performLayout() {
  const Axis axis = axisOf(direction_);
  const double viewportExtent = takeViewportSize();
  double contentExtent = 0;
  if (child_) {
    const double cross = crossAxisExtent(axis, size());
    constexpr double inf = std::numeric_limits<double>::infinity();
    child_->layout(axis == Axis::vertical ? BoxConstraints{cross, cross, 0, inf} : BoxConstraints{0, inf, cross, cross}, true);
    contentExtent = mainAxisExtent(axis, child_->size());
  }
  // Content 500 long in a viewport of 200 gives a range of 0 to 300. Shorter content, or no child,
  // gives 0 to 0 rather than a negative end.
  offset_->applyContentDimensions(0, std::max(0.0, contentExtent - viewportExtent));
}

// Along the axis the child is not limited, so its cross-axis extent is asked for an unbounded
// main axis.
double RenderViewport::computeMinIntrinsicWidth(double height) {
  if (!child_) return 0;
  return child_->minIntrinsicWidth(axisOf(direction_) == Axis::vertical ? kInfinity : height);
}

double RenderViewport::computeMaxIntrinsicWidth(double height) {
  if (!child_) return 0;
  return child_->maxIntrinsicWidth(axisOf(direction_) == Axis::vertical ? kInfinity : height);
}

double RenderViewport::computeMinIntrinsicHeight(double width) {
  if (!child_) return 0;
  return child_->minIntrinsicHeight(axisOf(direction_) == Axis::horizontal ? kInfinity : width);
}

double RenderViewport::computeMaxIntrinsicHeight(double width) {
  if (!child_) return 0;
  return child_->maxIntrinsicHeight(axisOf(direction_) == Axis::horizontal ? kInfinity : width);
}

Offset RenderViewport::contentPaintOffset() const {
  if (!child_) return {};
  // The child starts at the content's start, hence 0. Its extent is passed too, because the
  // direction decides from which end it is placed.
  return paintOffsetFor(0, mainAxisExtent(axisOf(direction_), child_->size()));
}

void RenderViewport::applyPaintTransform(const RenderObject&, Matrix4& transform) const {
  const Offset o = contentPaintOffset();
  transform.translate(o.dx, o.dy);
}

void RenderViewport::paint(PaintingContext& context, Offset offset) {
  // Recorded before the check for a child, so an empty viewport also has a base for its next
  // scroll delta.
  notePainted();
  if (!child_) return;
  const Offset contentOffset = contentPaintOffset();
  // The clip stays at the viewport's own place while the child is shifted inside it.
  context.pushClipRect(offset, paintBounds(),
                       [&](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o + contentOffset); });
}

bool RenderViewport::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child_) return false;
  return result.addWithPaintOffset(contentPaintOffset(), position,
                                   [&](HitTestResult& r, Offset p) { return child_->hitTest(r, p); });
}

}  // namespace ve
