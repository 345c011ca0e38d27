// Clips: a pixel-aligned rect only narrows the scissor; any other shape also gets a coverage
// mask, multiplied into the mask of the clip it nests in.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/graphics/canvas.h"
#include "engine/graphics/canvas_p.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

using namespace canvas_detail;

namespace {

// Multiplies a new clip's coverage by the clip it nests in, so nested clips intersect. The new
// clip's bounds lie inside the outer clip's, since they were cut by its scissor.
void intersectWithOuterClip(const CoverageSink& sink, const ClipMask* outer) {
  if (!outer) return;
  const IntRect& area = sink.bounds;
  for (int y = area.top; y < area.bottom; ++y) {
    uint8_t* m = sink.at(area.left, y);
    const uint8_t* o = outer->at(area.left, y);
    pixel::multiplyCoverage(m, o, m, area.width());
  }
}

bool isPixelAligned(const Rect& r) {
  auto aligned = [](double v) { return std::abs(v - std::round(v)) < 1.0 / 1024; };
  return aligned(r.left) && aligned(r.top) && aligned(r.right) && aligned(r.bottom);
}

}  // namespace

void Canvas::clipRect(const Rect& r) {
  State& s = states_.back();
  Rect d = mapRect(s.sx, s.sy, s.tx, s.ty, r);
  if (d.isEmpty()) {  // NaN too; an infinite rect is simply no limit
    s.scissor = {};
    s.mask.reset();
    return;
  }
  if (isPixelAligned(d)) {
    s.scissor = IntRect::roundOut({std::round(d.left), std::round(d.top), std::round(d.right), std::round(d.bottom)},
                                  s.scissor);
    if (s.scissor.isEmpty()) s.mask.reset();
    return;
  }
  IntRect area = IntRect::roundOut(d, s.scissor);
  auto mask = std::make_shared<ClipMask>();
  mask->bounds = area;
  mask->coverage.assign(size_t(std::max(0, area.width())) * size_t(std::max(0, area.height())), 0);
  CoverageSink sink{mask->coverage.data(), area};
  sweepRect(d, area, sink);
  intersectWithOuterClip(sink, s.mask.get());
  s.scissor = area;
  s.mask = area.isEmpty() ? nullptr : std::move(mask);
}

void Canvas::clipRRect(const RRect& r) {
  State& s = states_.back();
  if (!isFiniteRRect(r)) {
    s.scissor = {};
    s.mask.reset();
    return;
  }
  RRect d = mapRRect(s.sx, s.sy, s.tx, s.ty, r);
  if (d.isRect()) {
    // No rounding left: cheaper as a rect clip in current coordinates.
    Rect deviceRect = d.rect;
    State& st = states_.back();
    double isx = st.sx, isy = st.sy;
    if (isx == 0 || isy == 0 || d.rect.isEmpty()) {
      st.scissor = {};
      st.mask.reset();
      return;
    }
    Rect back{(deviceRect.left - st.tx) / isx, (deviceRect.top - st.ty) / isy, (deviceRect.right - st.tx) / isx,
              (deviceRect.bottom - st.ty) / isy};
    clipRect(Rect::fromPoints(back.topLeft(), back.bottomRight()));
    return;
  }
  IntRect area = IntRect::roundOut(d.rect, s.scissor);
  auto mask = std::make_shared<ClipMask>();
  mask->bounds = area;
  if (!area.isEmpty()) {
    mask->coverage.assign(size_t(area.width()) * size_t(area.height()), 0);
    auto& pts = scratch_->points;
    pts.clear();
    outline::appendRRect(pts, d);
    CoverageRasterizer& ras = scratch_->rasterizer;
    ras.begin(area);
    ras.addPolygon(pts);
    CoverageSink sink{mask->coverage.data(), area};
    ras.sweep(sink);
    intersectWithOuterClip(sink, s.mask.get());
  }
  s.scissor = area;
  s.mask = area.isEmpty() ? nullptr : std::move(mask);
}

void Canvas::clipCircle(Offset center, double radius) {
  if (!(radius > 0) || !center.isFinite() || !finite(radius)) {
    State& s = states_.back();
    s.scissor = {};
    s.mask.reset();
    return;
  }
  clipRRect(RRect(Rect::fromCircle(center, radius), Radius::circular(radius)));
}

Rect Canvas::deviceClipBounds() const {
  const IntRect& s = states_.back().scissor;
  return s.isEmpty() ? Rect{} : s.toRect();
}

}  // namespace ve
