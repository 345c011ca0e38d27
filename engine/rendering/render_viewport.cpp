#include "engine/rendering/render_viewport.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/rendering/painting_context.h"

namespace ve {

RenderViewport::RenderViewport(AxisDirection direction, std::shared_ptr<ViewportOffset> offset)
    : direction_(direction), offset_(std::move(offset)) {
  assert(offset_ && "A viewport needs an offset.");
  listen();
}

RenderViewport::~RenderViewport() { unlisten(); }

void RenderViewport::listen() {
  // Only the paint offset depends on the pixels: a scroll repaints, it does not lay out. What
  // lies inside moved on screen, so the semantics rects follow.
  listener_ = offset_->addListener([this] {
    requestScrollCopy();
    markNeedsPaint();
    markNeedsSemanticsUpdate();
  });
}

void RenderViewport::unlisten() {
  if (offset_ && listener_) offset_->removeListener(listener_);
  listener_ = 0;
}

void RenderViewport::setAxisDirection(AxisDirection d) {
  if (d == direction_) return;
  direction_ = d;
  cancelScrollCopy();
  markNeedsLayout();
}

void RenderViewport::setOffset(std::shared_ptr<ViewportOffset> offset) {
  assert(offset && "A viewport needs an offset.");
  if (offset == offset_) return;
  unlisten();
  offset_ = std::move(offset);
  listen();
  cancelScrollCopy();
  markNeedsLayout();
}

void RenderViewport::performLayout() {
  const Axis axis = axisOf(direction_);
  const BoxConstraints& c = constraints();
  const bool bounded = axis == Axis::vertical ? std::isfinite(c.maxHeight) : std::isfinite(c.maxWidth);
  assert(bounded && "A scrolling viewport needs a bounded extent along its axis; give it a size or put it in an Expanded.");
  setSize(bounded ? c.biggest() : c.smallest());
  const double viewportExtent = mainAxisExtent(axis, size());
  double contentExtent = 0;
  if (child_) {
    const double cross = crossAxisExtent(axis, size());
    constexpr double inf = std::numeric_limits<double>::infinity();
    child_->layout(axis == Axis::vertical ? BoxConstraints{cross, cross, 0, inf} : BoxConstraints{0, inf, cross, cross}, true);
    contentExtent = mainAxisExtent(axis, child_->size());
  }
  offset_->applyViewportDimension(viewportExtent);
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
  const Axis axis = axisOf(direction_);
  return childPaintOffset(direction_, -offset_->pixels(), mainAxisExtent(axis, child_->size()), mainAxisExtent(axis, size()));
}

void RenderViewport::applyPaintTransform(const RenderObject&, Matrix4& transform) const {
  const Offset o = contentPaintOffset();
  transform.translate(o.dx, o.dy);
}

std::optional<Offset> RenderViewport::scrollDeltaSinceLastPaint() const {
  if (std::isnan(paintedPixels_)) return std::nullopt;
  // Growing pixels move the content towards the leading edge.
  const double d = offset_->pixels() - paintedPixels_;
  switch (direction_) {
    case AxisDirection::down: return Offset(0, -d);
    case AxisDirection::up: return Offset(0, d);
    case AxisDirection::right: return Offset(-d, 0);
    case AxisDirection::left: return Offset(d, 0);
  }
  return std::nullopt;
}

void RenderViewport::paint(PaintingContext& context, Offset offset) {
  paintedPixels_ = offset_->pixels();
  if (!child_) return;
  const Offset contentOffset = contentPaintOffset();
  context.pushClipRect(offset, paintBounds(),
                       [&](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o + contentOffset); });
}

bool RenderViewport::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child_) return false;
  return result.addWithPaintOffset(contentPaintOffset(), position,
                                   [&](HitTestResult& r, Offset p) { return child_->hitTest(r, p); });
}

}  // namespace ve
