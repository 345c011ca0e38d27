#include "engine/rendering/render_view.h"

#include <cassert>
#include <algorithm>
#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/rendering/painting_context.h"
#include "engine/rendering/scroll_blit.h"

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

namespace {

// Whole device pixels covering `r`, inside `bounds`, so no edge of a region is blended twice.
Rect wholePixels(const Rect& r, const Rect& bounds) {
  return Rect(std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom)).intersect(bounds);
}

void copyPixels(const PixelBuffer& from, PixelBuffer& to, const Rect& region) {
  const int left = int(region.left), width = int(region.right) - left;
  for (int y = int(region.top); y < int(region.bottom); ++y) std::copy_n(from.row(y) + left, width, to.row(y) + left);
}

}  // namespace

Rect RenderView::toDevice(const Rect& logical) const {
  const double dpr = devicePixelRatio_;
  return {logical.left * dpr, logical.top * dpr, logical.right * dpr, logical.bottom * dpr};
}

RenderView::DirtyRegions RenderView::dirtyDeviceRegions(const RenderObject* scrolled) const {
  PipelineOwner& o = *owner();
  DirtyRegions dirty{o.staleDeviceRegion(), o.staleBackdropRegion(), {}};
  for (RenderObject* node : o.nodesNeedingPaint()) {
    if (node == scrolled) continue;
    // An ancestor that repaints covers this node's new extent too (a scrolled viewport only
    // repaints a strip).
    bool covered = false, inside = false;
    for (RenderObject* p = node->parent(); p && !covered && !inside; p = p->parent()) {
      inside = p == scrolled;
      covered = !inside && p->needsPaint();
    }
    if (covered) continue;
    Rect device = toDevice(node->transformTo(nullptr).transformRect(node->visualBounds()));
    if (inside) {
      dirty.inside = dirty.inside.expandToInclude(device);
      continue;
    }
    dirty.all = dirty.all.expandToInclude(device);
    if (!node->isOverBackdrop()) dirty.backdrop = dirty.backdrop.expandToInclude(device);
  }
  return dirty;
}

std::optional<std::vector<Rect>> RenderView::moveScrolledViewport(PixelBuffer& target, const RenderObject& scrolled,
                                                                  const DirtyRegions& regions) {
  const Rect view(0, 0, target.width(), target.height());
  std::optional<ScrollCopyPlan> plan = planScrollCopy(scrolled, devicePixelRatio_, view);
  if (!plan) return std::nullopt;
  const Rect& area = plan->area;
  const Offset moved(plan->dx, plan->dy);
  // What came into view, and what changed inside the viewport (moved along with it).
  const Rect inside = wholePixels(owner()->scrollCopyInnerStale(), view).shift(moved).expandToInclude(regions.inside);
  const Rect strip = plan->exposed.expandToInclude(wholePixels(inside, area));
  // Whatever else changed over the viewport was moved along with it: repaint it there too.
  const Rect other = wholePixels(regions.all, view);
  const Rect elsewhere =
      other.expandToInclude(other.intersect(area).shift(moved).intersect(area)).expandToInclude(plan->overlays);
  const Rect dirty = strip.expandToInclude(elsewhere);
  // Two regions when that draws less than their bounds would (a bar at the side of the strip);
  // where they overlap, the second paints the same pixels again.
  std::vector<Rect> parts{dirty};
  const double apart = strip.width() * strip.height() + elsewhere.width() * elsewhere.height();
  if (!strip.isEmpty() && !elsewhere.isEmpty() && apart < dirty.width() * dirty.height())
    parts = {strip, elsewhere};
  for (const Rect& r : parts)
    if (r.intersect(area) == area) return std::nullopt;  // all of it repaints anyway
  moveScrolledPixels(target, *plan);
  owner()->stats().scrollCopied = area.intersect(area.shift(moved));
  return parts;
}

Rect RenderView::withBackdropReaders(Rect dirty) const {
  const Rect view(0, 0, physicalWidth(), physicalHeight());
  for (bool grew = true; grew;) {
    grew = false;
    for (RenderObject* layer : owner()->floatingLayers()) {
      std::optional<Rect> reads = layer->backdropReadBounds();
      if (!reads) continue;
      const Matrix4 m = layer->transformTo(nullptr);
      const Rect area = toDevice(m.transformRect(layer->visualBounds())).intersect(view);
      const Rect source = toDevice(m.transformRect(*reads)).intersect(view);
      if (!area.overlaps(dirty) && !source.overlaps(dirty)) continue;
      const Rect grown = dirty.expandToInclude(area).expandToInclude(source);
      if (grown != dirty) {
        dirty = grown;
        grew = true;
      }
    }
  }
  return dirty;
}

void RenderView::paintPass(Canvas& canvas, const Rect& region, PaintingContext& context) {
  canvas.clipRect(region);
  canvas.drawRect(region, Paint{background_});
  canvas.scale(devicePixelRatio_, devicePixelRatio_);
  paint(context, Offset());
}

void RenderView::paintEverything(PixelBuffer& target, const Rect& region) {
  const bool whole = region == Rect(0, 0, target.width(), target.height());
  bool copied = false;
  Canvas canvas(target);
  PaintingContext context(canvas, &owner()->stats(), PaintPass::everything, [&] {
    if (canvas.drawsIntoLayer()) return;
    if (backdrop_.width() != target.width() || backdrop_.height() != target.height())
      backdrop_.resize(target.width(), target.height());
    copyPixels(target, backdrop_, region);
    copied = true;
  });
  paintPass(canvas, region, context);
  // Only a copy of the whole view is a backdrop the next frames can restore from.
  backdropValid_ = copied && whole;
  owner()->stats().backdropRepainted = region;
}

bool RenderView::paintOverBackdrop(PixelBuffer& target, const Rect& region, const Rect& backdropRegion) {
  FrameStats& stats = owner()->stats();
  if (!backdropRegion.isEmpty()) {
    Canvas canvas(backdrop_);
    PaintingContext context(canvas, &stats, PaintPass::beneathFloatingLayers);
    paintPass(canvas, backdropRegion, context);
    if (context.floatingLayerInGroup()) return false;
  }
  copyPixels(backdrop_, target, region);
  Canvas canvas(target);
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
    target.resize(w, h);
    fullRepaint_ = true;
  }
  const Rect view(0, 0, w, h);
  const bool floating = child_ && child_->containsFloatingLayer();
  if (!floating) {
    // Without floating layers nothing is kept: the memory goes back.
    backdrop_ = PixelBuffer();
    backdropValid_ = false;
  }
  Rect dirty;
  Rect backdropDirty;
  // Set when the dirty pixels are drawn as separate regions.
  std::vector<Rect> parts;
  const bool everything = fullRepaint_ || needsPaint() || (floating && !backdropValid_);
  if (everything) {
    dirty = view;
  }
  o.stats().scrollCopied = {};
  if (!everything) {
    // Floating layers keep a backdrop that would have to move too: no copy with them.
    const RenderObject* requested = o.scrollCopyViewport();
    const RenderObject* scrolled = floating ? nullptr : requested;
    DirtyRegions regions = dirtyDeviceRegions(scrolled);
    std::optional<std::vector<Rect>> afterCopy = scrolled ? moveScrolledViewport(target, *scrolled, regions) : std::nullopt;
    if (afterCopy) {
      parts = std::move(*afterCopy);
      for (const Rect& r : parts) dirty = dirty.expandToInclude(r);
    } else {
      if (requested) {
        // Repainted whole after all: where it and what changed inside it were, and (when they
        // were kept apart above) where they are now.
        Rect whole = o.scrollCopyViewportStale().expandToInclude(o.scrollCopyInnerStale());
        if (scrolled) {
          whole = whole.expandToInclude(toDevice(scrolled->transformTo(nullptr).transformRect(scrolled->visualBounds())));
          whole = whole.expandToInclude(regions.inside);
        }
        regions.all = regions.all.expandToInclude(whole);
        if (!requested->isOverBackdrop()) regions.backdrop = regions.backdrop.expandToInclude(whole);
      }
      backdropDirty = wholePixels(regions.backdrop, view);
      dirty = floating ? withBackdropReaders(regions.all.expandToInclude(backdropDirty)) : regions.all;
      dirty = wholePixels(dirty, view);
    }
  }
  fullRepaint_ = false;
  o.stats().backdropRepainted = {};
  if (dirty.isEmpty()) {
    o.clearPaintMarks();
    o.stats().repainted = {};
    o.stats().repaintedRegions.clear();
    return {};
  }
  if (parts.size() > 1) {
    // Only after a scroll copy, which never happens with floating layers.
    for (const Rect& r : parts) paintEverything(target, r);
    o.stats().backdropRepainted = dirty;
  } else if (!floating || everything) {
    parts = {dirty};
    paintEverything(target, dirty);
  } else if (!paintOverBackdrop(target, dirty, backdropDirty)) {
    // The first floating layer sits in an opacity group: paint the plain way, and keep doing so.
    backdropValid_ = false;
    dirty = view;
    paintEverything(target, dirty);
  }
  if (parts.empty()) parts = {dirty};
  o.clearPaintMarks();
  o.stats().repainted = dirty;
  o.stats().repaintedRegions = std::move(parts);
  return dirty;
}

}  // namespace ve
