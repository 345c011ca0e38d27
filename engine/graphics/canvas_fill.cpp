// Filled and stroked shapes: the clear, rects, rounded rects, circles, lines and paths. Rects
// go straight to the blender; every other shape is outlined as polygons and rasterized.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/canvas_p.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

using namespace canvas_detail;

void Canvas::fillRasterized(uint32_t color) {
  bindSurface();
  const State& st = states_.back();
  CoverageRasterizer& ras = scratch_->rasterizer;
  withSolidSink(scratch_->surface, color, st.mask.get(), scratch_->row.data(),
                [&](auto& sink) { ras.sweep(sink); });
}

void Canvas::fillDeviceRect(const Rect& d, uint32_t color) {
  bindSurface();
  const State& st = states_.back();
  IntRect area = st.scissor.intersect(scratch_->surface.bounds);
  withSolidSink(scratch_->surface, color, st.mask.get(), scratch_->row.data(),
                [&](auto& sink) { sweepRect(d, area, sink); });
}

void Canvas::fillPolygons(uint32_t color, int rowBegin, int rowEnd) {
  const State& st = states_.back();
  Rect bounds;
  bool any = false;
  for (const auto& poly : scratch_->polygons)
    for (const Offset& p : poly) {
      if (!p.isFinite()) continue;
      Rect pr{p.dx, p.dy, p.dx, p.dy};
      bounds = any ? Rect{std::min(bounds.left, p.dx), std::min(bounds.top, p.dy), std::max(bounds.right, p.dx),
                          std::max(bounds.bottom, p.dy)}
                   : pr;
      any = true;
    }
  if (!any) return;
  bounds.right += 1;  // roundOut of a degenerate box must still reach its pixels
  bounds.bottom += 1;
  IntRect rows = st.scissor;
  rows.top = std::max(rows.top, rowBegin);
  rows.bottom = std::min(rows.bottom, rowEnd);
  IntRect area = IntRect::roundOut(bounds, rows);
  if (area.isEmpty()) return;
  CoverageRasterizer& ras = scratch_->rasterizer;
  ras.begin(area);
  for (const auto& poly : scratch_->polygons) ras.addPolygon(poly);
  fillRasterized(color);
}

void Canvas::clear(Color c) {
  if (muted_) return;
  bindSurface();
  const Surface& s = scratch_->surface;
  uint32_t p = premultiply(c);
  if (s.bounds.isEmpty()) return;
  if (s.stride == s.bounds.width()) {
    pixel::fill(s.at(s.bounds.left, s.bounds.top), size_t(s.bounds.width()) * size_t(s.bounds.height()), p);
    return;
  }
  for (int y = s.bounds.top; y < s.bounds.bottom; ++y) pixel::fill(s.at(s.bounds.left, y), size_t(s.bounds.width()), p);
}

void Canvas::drawRect(const Rect& r, const Paint& paint) {
  if (muted_) return;
  const State& st = states_.back();
  if (paint.color.isTransparent() || !r.isFinite() || r.isEmpty() || st.scissor.isEmpty()) return;
  Rect d = mapRect(st.sx, st.sy, st.tx, st.ty, r);
  if (d.isEmpty() || !d.isFinite()) return;
  uint32_t color = premultiply(paint.color);
  if (paint.style == PaintStyle::fill) {
    fillDeviceRect(d, color);
    return;
  }
  drawRRect(RRect(r), paint);
}

void Canvas::drawRRect(const RRect& r, const Paint& paint) {
  if (muted_) return;
  const State& st = states_.back();
  if (paint.color.isTransparent() || !isFiniteRRect(r) || r.rect.isEmpty() || st.scissor.isEmpty()) return;
  const uint32_t color = premultiply(paint.color);
  auto& polys = scratch_->polygons;
  polys.clear();
  if (paint.style == PaintStyle::fill) {
    RRect d = mapRRect(st.sx, st.sy, st.tx, st.ty, r);
    if (d.rect.isEmpty() || !d.rect.isFinite()) return;
    if (d.isRect()) {
      fillDeviceRect(d.rect, color);
      return;
    }
    polys.emplace_back();
    outline::appendRRect(polys.back(), d);
    // Between its corners a rounded rect is a plain rect: whole rows there take the rect path
    // and only the bands holding corners go through the rasterizer.
    // Rows outside the clip draw nothing, so the band is clamped to it before it becomes
    // integer rows (a shape far away would not fit an int).
    const double clipTop = st.scissor.top, clipBottom = st.scissor.bottom;
    const int midTop = int(std::clamp(std::ceil(d.rect.top + std::max(d.topLeft.y, d.topRight.y)), clipTop, clipBottom));
    const int midBottom =
        int(std::clamp(std::floor(d.rect.bottom - std::max(d.bottomLeft.y, d.bottomRight.y)), clipTop, clipBottom));
    if (midBottom - midTop < 4) {
      fillPolygons(color);
      return;
    }
    fillPolygons(color, INT32_MIN, midTop);
    fillDeviceRect(Rect{d.rect.left, double(midTop), d.rect.right, double(midBottom)}, color);
    fillPolygons(color, midBottom, INT32_MAX);
    return;
  }
  // A stroke is the ring between the shape grown and shrunk by half the width, rasterized as
  // one shape: the inner outline winds the other way and cancels, so corners and sides join
  // without seams or doubly blended pixels.
  const double w = paint.strokeWidth;
  if (!(w > 0) || !finite(w)) return;
  RRect outer = mapRRect(st.sx, st.sy, st.tx, st.ty, r.inflate(w / 2));
  if (outer.rect.isEmpty() || !outer.rect.isFinite()) return;
  polys.emplace_back();
  outline::appendRRect(polys.back(), outer);
  RRect innerLogical = r.inflate(-w / 2);
  if (!innerLogical.rect.isEmpty()) {
    RRect inner = mapRRect(st.sx, st.sy, st.tx, st.ty, innerLogical);
    if (!inner.rect.isEmpty()) {
      polys.emplace_back();
      outline::appendRRect(polys.back(), inner, /*reverse=*/true);
    }
  }
  fillPolygons(color);
}

void Canvas::drawCircle(Offset center, double radius, const Paint& paint) {
  if (!(radius > 0) || !finite(radius) || !center.isFinite()) return;
  drawRRect(RRect(Rect::fromCircle(center, radius), Radius::circular(radius)), paint);
}

void Canvas::drawLine(Offset a, Offset b, const Paint& paint) {
  if (muted_) return;
  const State& st = states_.back();
  const double w = paint.strokeWidth;
  if (paint.color.isTransparent() || !a.isFinite() || !b.isFinite() || !(w > 0) || !finite(w)) return;
  if (st.scissor.isEmpty()) return;
  Offset d = b - a;
  double len = d.distance();
  if (!(len > 0)) return;
  // The rectangle around the line in current coordinates, then mapped: a scale that differs
  // between the axes then widens the line as it widens everything else.
  Offset n{-d.dy / len * (w / 2), d.dx / len * (w / 2)};
  auto map = [&](Offset p) { return Offset{p.dx * st.sx + st.tx, p.dy * st.sy + st.ty}; };
  auto& polys = scratch_->polygons;
  polys.clear();
  polys.push_back({map(a + n), map(b + n), map(b - n), map(a - n)});
  fillPolygons(premultiply(paint.color));
}

void Canvas::drawPath(const Path& path, const Paint& paint) {
  if (muted_) return;
  const State& st = states_.back();
  if (paint.color.isTransparent() || path.isEmpty() || st.scissor.isEmpty()) return;
  for (const Offset& p : path.points())
    if (!p.isFinite()) return;
  std::vector<outline::Contour> contours = outline::flatten(path, st.sx, st.sy, st.tx, st.ty);
  auto& polys = scratch_->polygons;
  polys.clear();
  if (paint.style == PaintStyle::fill) {
    for (auto& c : contours) polys.push_back(std::move(c.points));
  } else {
    const double w = paint.strokeWidth;
    if (!(w > 0) || !finite(w)) return;
    // Widths are logical; a uniform scale is the common case, so the mean scale is used.
    double deviceWidth = w * (std::abs(st.sx) + std::abs(st.sy)) / 2;
    for (const auto& c : contours) outline::appendStroke(polys, c, deviceWidth, /*roundJoins=*/true);
  }
  fillPolygons(premultiply(paint.color));
}

}  // namespace ve
