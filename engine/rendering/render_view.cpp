#include "engine/rendering/render_view.h"

#include <cassert>
#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/rendering/painting_context.h"

namespace ve {

RenderView::RenderView() = default;
RenderView::~RenderView() = default;

void RenderView::attachToOwner(PipelineOwner& owner) {
  attach(owner);
  owner.setRootNode(this);
  if (!needsLayout()) markNeedsLayout();
}

void RenderView::setConfiguration(Size logicalSize, double devicePixelRatio) {
  if (logicalSize == logicalSize_ && devicePixelRatio == devicePixelRatio_) return;
  logicalSize_ = logicalSize;
  devicePixelRatio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  markNeedsFullRepaint();
  markNeedsLayout();
}

// The platform's physical size divided by the ratio gives the logical size; multiplying back
// may land a hair off the whole number it came from.
int RenderView::physicalWidth() const { return int(std::lround(logicalSize_.width * devicePixelRatio_)); }
int RenderView::physicalHeight() const { return int(std::lround(logicalSize_.height * devicePixelRatio_)); }

void RenderView::setBackground(Color c) {
  if (c == background_) return;
  background_ = c;
  markNeedsFullRepaint();
}

void RenderView::markNeedsFullRepaint() {
  fullRepaint_ = true;
  markNeedsPaint();
}

void RenderView::performLayout() {
  if (child_) child_->layout(BoxConstraints::tight(logicalSize_));
}

void RenderView::hitTest(HitTestResult& result, Offset position) {
  if (child_) child_->hitTest(result, position);
  result.add(*this);
}

void RenderView::paint(PaintingContext& context, Offset offset) {
  if (child_) context.paintChild(*child_, offset);
}

Rect RenderView::dirtyDeviceRegion() const {
  PipelineOwner& o = *owner();
  if (fullRepaint_ || needsPaint()) return Rect(0, 0, physicalWidth(), physicalHeight());
  Rect dirty = o.staleDeviceRegion();
  double dpr = devicePixelRatio_;
  for (RenderObject* node : o.nodesNeedingPaint()) {
    // An ancestor that repaints covers this node's new extent too.
    bool covered = false;
    for (RenderObject* p = node->parent(); p && !covered; p = p->parent()) covered = p->needsPaint();
    if (covered) continue;
    Rect logical = node->transformTo(nullptr).transformRect(node->visualBounds());
    dirty = dirty.expandToInclude({logical.left * dpr, logical.top * dpr, logical.right * dpr, logical.bottom * dpr});
  }
  return dirty;
}

Rect RenderView::paintFrame(PixelBuffer& target) {
  assert(attached() && "paintFrame() before attachToOwner().");
  PipelineOwner& o = *owner();
  int w = physicalWidth(), h = physicalHeight();
  if (target.width() != w || target.height() != h) {
    target.resize(w, h);
    fullRepaint_ = true;
  }
  Rect dirty = dirtyDeviceRegion();
  // Whole pixels, so that no edge of the region is blended twice.
  dirty = Rect(std::floor(dirty.left), std::floor(dirty.top), std::ceil(dirty.right), std::ceil(dirty.bottom))
              .intersect(Rect(0, 0, w, h));
  fullRepaint_ = false;
  if (dirty.isEmpty()) {
    o.clearPaintMarks();
    o.stats().repainted = {};
    return {};
  }
  {
    Canvas canvas(target);
    canvas.clipRect(dirty);
    canvas.drawRect(dirty, Paint{background_});
    canvas.scale(devicePixelRatio_, devicePixelRatio_);
    PaintingContext context(canvas, &o.stats());
    paint(context, Offset());
  }
  o.clearPaintMarks();
  o.stats().repainted = dirty;
  return dirty;
}

}  // namespace ve
