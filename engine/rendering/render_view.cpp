/*
 * Holds the root of the tree and turns its changes into pixels. Setters record what changed and
 * mark the view; paintFrame() then has the repaint planned, moves scrolled pixels, and paints the
 * planned regions either in one pass or over the kept backdrop. The view must be attached to an
 * owner before a frame is painted, since the plan and the frame's statistics go through it.
 * Regions are in physical pixels, while the tree paints in logical ones.
 */
#include "engine/rendering/render_view.h"

#include <cassert>
#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/rendering/painting_context.h"
#include "engine/rendering/repaint/repaint_plan.h"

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
  // A ratio of zero or less is stored as 1, so the physical size and the canvas scale stay usable.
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

// The flag stays set until paintFrame() has planned with it.
void RenderView::markNeedsFullRepaint() {
  fullRepaint_ = true;
  markNeedsPaint();
}

void RenderView::performLayout() {
  // The child's size is not asked for: the view's extent comes from its configuration alone.
  if (child_) child_->layout(BoxConstraints::tight(logicalSize_));
}

void RenderView::hitTest(HitTestResult& result, Offset position) {
  if (child_) child_->hitTest(result, position);
  // Added even when the child is missed, so the path ends at the root.
  result.add(*this);
}

void RenderView::paint(PaintingContext& context, Offset offset) {
  if (child_) context.paintChild(*child_, offset);
}

void RenderView::paintPass(Canvas& canvas, const Rect& region, PaintingContext& context) {
  canvas.clipRect(region);
  canvas.drawRect(region, Paint{background_});
  // Scaled only after the clip and the background, because the region is already in physical
  // pixels. At ratio 2, a region 200 wide covers 100 logical pixels of the tree.
  canvas.scale(devicePixelRatio_, devicePixelRatio_);
  paint(context, Offset());
}

void RenderView::paintEverything(PixelBuffer& target, const Rect& region) {
  bool captured = false;
  Canvas canvas(target);
  PaintingContext context(canvas, &owner()->stats(), PaintPass::everything, [&] {
    // Inside a group the content so far is not all in the target, so there is no complete backdrop
    // to copy; captured stays false and endCapturingPaint() is told so.
    if (canvas.drawsIntoLayer()) return;
    backdrop_.capture(target, region);
    captured = true;
  });
  paintPass(canvas, region, context);
  backdrop_.endCapturingPaint(captured, target, region);
  owner()->stats().backdropRepainted = region;
}

// An empty backdropRegion skips the first step, and the buffer is used as it stands. On false the
// target may already be partly overwritten, so the caller has to paint it again.
bool RenderView::paintOverBackdrop(PixelBuffer& target, const Rect& region, const Rect& backdropRegion) {
  FrameStats& stats = owner()->stats();
  if (!backdropRegion.isEmpty()) {
    Canvas canvas(backdrop_.pixels());
    PaintingContext context(canvas, &stats, PaintPass::beneathFloatingLayers);
    paintPass(canvas, backdropRegion, context);
    if (context.floatingLayerInGroup()) return false;
  }
  backdrop_.restore(target, region);
  Canvas canvas(target);
  // Starts muted, as the walk first passes content that the restored backdrop already shows.
  canvas.setMuted(true);
  PaintingContext context(canvas, &stats, PaintPass::fromFirstFloatingLayer);
  // The background is already there, in the backdrop.
  canvas.clipRect(region);
  canvas.scale(devicePixelRatio_, devicePixelRatio_);
  paint(context, Offset());
  if (context.floatingLayerInGroup()) return false;
  stats.backdropRepainted = backdropRegion;
  return true;
}

Rect RenderView::paintFrame(PixelBuffer& target) {
  assert(attached() && "paintFrame() before attachToOwner().");
  PipelineOwner& o = *owner();
  int w = physicalWidth(), h = physicalHeight();
  if (target.width() != w || target.height() != h) {
    // The old pixels do not fit the new size, so nothing of the last frame can be kept.
    target.resize(w, h);
    fullRepaint_ = true;
  }
  const Rect view(0, 0, w, h);
  const bool floating = child_ && child_->containsFloatingLayer();
  // Without floating layers nothing is kept: the memory goes back.
  if (!floating) backdrop_.release();
  // A missing backdrop also forces a whole paint, since that pass is what fills the buffer.
  const bool everything = fullRepaint_ || needsPaint() || (floating && !backdrop_.valid());
  RepaintPlan plan = planRepaint(o, {devicePixelRatio_, view, floating, everything});
  o.stats().scrollCopied = {};
  if (const std::optional<ScrollCopyPlan>& copy = plan.scrollCopy) {
    // Must come before any painting, as it moves the last frame's pixels.
    moveScrolledPixels(target, *copy);
    // The part of the area that received moved pixels: for an area from 0 to 100 and dy of -20,
    // that is 0 to 80.
    o.stats().scrollCopied = copy->area.intersect(copy->area.shift(Offset(copy->dx, copy->dy)));
  }
  // Cleared only now, after the plan has taken it into account.
  fullRepaint_ = false;
  o.stats().backdropRepainted = {};
  if (plan.dirty.isEmpty()) {
    // Marks are cleared even when nothing is drawn, so they do not carry over into the next frame.
    o.clearPaintMarks();
    o.stats().repainted = {};
    o.stats().repaintedRegions.clear();
    return {};
  }
  if (!plan.overBackdrop) {
    // Each call sets backdropRepainted to its own region, so after several it is set again to
    // cover them all.
    for (const Rect& r : plan.regions) paintEverything(target, r);
    // Only after a scroll copy, which never happens with floating layers.
    if (plan.regions.size() > 1) o.stats().backdropRepainted = plan.dirty;
  } else if (!paintOverBackdrop(target, plan.dirty, plan.backdropDirty)) {
    // The first floating layer sits in an opacity group: paint the plain way, and keep doing so.
    backdrop_.invalidate();
    // The plan is rewritten too, so that the statistics and the returned rect report the whole
    // view.
    plan.dirty = view;
    plan.regions = {view};
    paintEverything(target, view);
  }
  o.clearPaintMarks();
  o.stats().repainted = plan.dirty;
  o.stats().repaintedRegions = std::move(plan.regions);
  return plan.dirty;
}

}  // namespace ve
