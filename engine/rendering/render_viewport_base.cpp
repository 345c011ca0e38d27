/*
 * Ties a viewport to a shared scroll offset. A change of the offset first requests a scroll copy
 * and then lets the subclass mark what it needs; a new direction or a new offset cancels that copy
 * and lays out again. Layout passes the viewport's extent to the offset, and painting records the
 * pixels that the next delta is measured from.
 */
#include "engine/rendering/render_viewport_base.h"

#include <cassert>
#include <cmath>

namespace ve {

RenderViewportBase::RenderViewportBase(AxisDirection direction, std::shared_ptr<ViewportOffset> offset)
    : direction_(direction), offset_(std::move(offset)) {
  assert(offset_ && "A viewport needs an offset.");
  listen();
}

RenderViewportBase::~RenderViewportBase() { unlisten(); }

void RenderViewportBase::listen() {
  // The callback captures `this` and the offset is shared, so the listener has to be removed
  // before this object goes away or follows another offset.
  listener_ = offset_->addListener([this] {
    requestScrollCopy();
    offsetChanged();
  });
}

void RenderViewportBase::unlisten() {
  if (offset_ && listener_) offset_->removeListener(listener_);
  listener_ = 0;
}

void RenderViewportBase::setAxisDirection(AxisDirection d) {
  if (d == direction_) return;
  direction_ = d;
  cancelScrollCopy();
  markNeedsLayout();
}

void RenderViewportBase::setOffset(std::shared_ptr<ViewportOffset> offset) {
  assert(offset && "A viewport needs an offset.");
  if (offset == offset_) return;
  // Must run before `offset_` is replaced, since the listener is registered with the old offset.
  unlisten();
  offset_ = std::move(offset);
  listen();
  cancelScrollCopy();
  markNeedsLayout();
}

double RenderViewportBase::takeViewportSize() {
  const Axis axis = axisOf(direction_);
  const BoxConstraints& c = constraints();
  const bool bounded = axis == Axis::vertical ? std::isfinite(c.maxHeight) : std::isfinite(c.maxWidth);
  assert(bounded && "A scrolling viewport needs a bounded extent along its axis; give it a size or put it in an Expanded.");
  // Where asserts are compiled out, an unbounded axis falls back to the smallest size instead of
  // an infinite one.
  setSize(bounded ? c.biggest() : c.smallest());
  const double extent = mainAxisExtent(axis, size());
  offset_->applyViewportDimension(extent);
  return extent;
}

Offset RenderViewportBase::paintOffsetFor(double layoutOffset, double childExtent) const {
  // With pixels at 30, a child at 100 in the content lies 70 along the axis before the direction
  // is applied.
  return childPaintOffset(direction_, layoutOffset - offset_->pixels(), childExtent, mainAxisExtent(axisOf(direction_), size()));
}

std::optional<Offset> RenderViewportBase::scrollDeltaSinceLastPaint() const {
  // NaN means not painted yet, so there are no pixels to move.
  if (std::isnan(paintedPixels_)) return std::nullopt;
  // Growing pixels move the content towards the leading edge.
  const double d = offset_->pixels() - paintedPixels_;
  // Going from 20 to 50 pixels gives d = 30: content moves up by 30 for `down` and down by 30 for
  // `up`.
  switch (direction_) {
    case AxisDirection::down: return Offset(0, -d);
    case AxisDirection::up: return Offset(0, d);
    case AxisDirection::right: return Offset(-d, 0);
    case AxisDirection::left: return Offset(d, 0);
  }
  return std::nullopt;
}

}  // namespace ve
