#include "engine/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/blur.h"
#include "engine/graphics/int_rect.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/pixel_ops.h"
#include "engine/graphics/rasterizer.h"

namespace ve {

namespace {

// Coverage of a clip that is not a whole-pixel rectangle, in device pixels. Outside `bounds`
// nothing is visible; the canvas's scissor always lies inside the bounds.
struct ClipMask {
  IntRect bounds;
  std::vector<uint8_t> coverage;
  const uint8_t* at(int x, int y) const {
    return coverage.data() + size_t(y - bounds.top) * size_t(bounds.width()) + size_t(x - bounds.left);
  }
};

// Where drawing lands: device pixel (x, y) is pixels[(y - originY) * stride + (x - originX)].
struct Surface {
  uint32_t* pixels = nullptr;
  int stride = 0;
  int originX = 0, originY = 0;
  IntRect bounds;
  uint32_t* at(int x, int y) const {
    return pixels + size_t(y - originY) * size_t(stride) + size_t(x - originX);
  }
};

// Blends one premultiplied colour through coverage, and through the clip mask when there is
// one. The rasterizers call it inline: no virtual call per span or pixel.
template <bool kMasked>
struct SolidSink {
  Surface surface;
  uint32_t color;
  const ClipMask* mask;
  uint8_t* scratch;  // at least as wide as the surface

  // Shapes are swept row by row: asking for the pixels a few rows down early hides most of the
  // wait for memory at the start of each row.
  static void prefetchBelow(const uint32_t* d, int stride) { __builtin_prefetch(d + 4 * size_t(stride), 1); }

  void span(int y, int x, int n, uint8_t c) {
    uint32_t* d = surface.at(x, y);
    prefetchBelow(d, surface.stride);
    if constexpr (kMasked) {
      const uint8_t* m = mask->at(x, y);
      for (int i = 0; i < n; ++i) scratch[i] = uint8_t(pixel::div255(uint32_t(m[i]) * c));
      pixel::blendCoverage(d, n, color, scratch);
    } else {
      pixel::blendSpan(d, n, color, c);
    }
  }
  void row(int y, int x, int n, const uint8_t* c) {
    uint32_t* d = surface.at(x, y);
    prefetchBelow(d, surface.stride);
    if constexpr (kMasked) {
      const uint8_t* m = mask->at(x, y);
      for (int i = 0; i < n; ++i) scratch[i] = uint8_t(pixel::div255(uint32_t(m[i]) * c[i]));
      pixel::blendCoverage(d, n, color, scratch);
    } else {
      pixel::blendCoverage(d, n, color, c);
    }
  }
};

// Writes coverage into an 8-bit image covering `bounds`.
struct CoverageSink {
  uint8_t* pixels;
  IntRect bounds;
  uint8_t* at(int x, int y) const {
    return pixels + size_t(y - bounds.top) * size_t(bounds.width()) + size_t(x - bounds.left);
  }
  void span(int y, int x, int n, uint8_t c) { std::fill_n(at(x, y), n, c); }
  void row(int y, int x, int n, const uint8_t* c) { std::copy_n(c, n, at(x, y)); }
};

// Multiplies a new clip's coverage by the clip it nests in, so nested clips intersect. The new
// clip's bounds lie inside the outer clip's, since they were cut by its scissor.
void intersectWithOuterClip(const CoverageSink& sink, const ClipMask* outer) {
  if (!outer) return;
  const IntRect& area = sink.bounds;
  for (int y = area.top; y < area.bottom; ++y) {
    uint8_t* m = sink.at(area.left, y);
    const uint8_t* o = outer->at(area.left, y);
    for (int i = 0; i < area.width(); ++i) m[i] = uint8_t(pixel::div255(uint32_t(m[i]) * o[i]));
  }
}

// Coverage of a device rect with fractional edges, reported to the sink row by row: the edge
// pixels get the fraction of their area inside, the rest full coverage.
template <class Sink>
void sweepRect(const Rect& r, const IntRect& clip, Sink& sink) {
  IntRect px = IntRect::roundOut(r, clip);
  if (px.isEmpty()) return;
  auto coverage1D = [](double lo, double hi, int p) {
    return std::clamp(std::min(hi, double(p + 1)) - std::max(lo, double(p)), 0.0, 1.0);
  };
  const int x0 = px.left, x1 = px.right;
  const double leftCov = coverage1D(r.left, r.right, x0);
  const double rightCov = coverage1D(r.left, r.right, x1 - 1);
  // Whole pixels strictly inside, horizontally.
  const int innerL = (leftCov >= 1.0) ? x0 : x0 + 1;
  const int innerR = (rightCov >= 1.0 || x1 - 1 < innerL) ? x1 : x1 - 1;
  for (int y = px.top; y < px.bottom; ++y) {
    double cy = coverage1D(r.top, r.bottom, y);
    auto q = [cy](double cx) { return uint8_t(cx * cy * 255.0 + 0.5); };
    if (x1 - x0 == 1) {
      uint8_t c = q(coverage1D(r.left, r.right, x0));
      if (c) sink.span(y, x0, 1, c);
      continue;
    }
    if (innerL > x0) {
      uint8_t c = q(leftCov);
      if (c) sink.span(y, x0, 1, c);
    }
    uint8_t full = q(1.0);
    if (innerR > innerL && full) sink.span(y, innerL, innerR - innerL, full);
    if (innerR < x1) {
      uint8_t c = q(rightCov);
      if (c) sink.span(y, x1 - 1, 1, c);
    }
  }
}

bool isPixelAligned(const Rect& r) {
  auto aligned = [](double v) { return std::abs(v - std::round(v)) < 1.0 / 1024; };
  return aligned(r.left) && aligned(r.top) && aligned(r.right) && aligned(r.bottom);
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

struct Canvas::State {
  double sx = 1, sy = 1, tx = 0, ty = 0;  // device = (x * sx + tx, y * sy + ty)
  Matrix4 matrix;
  IntRect scissor;                         // device pixels that may change
  std::shared_ptr<const ClipMask> mask;    // finer coverage inside the scissor, or none
};

struct Canvas::Layer {
  PixelBuffer pixels;
  IntRect bounds;  // device pixels the layer covers
  double opacity = 1;
  size_t depth = 0;  // the state count while the layer is open
};

struct Canvas::Scratch {
  CoverageRasterizer rasterizer;
  std::vector<Offset> points;
  std::vector<std::vector<Offset>> polygons;
  std::vector<uint8_t> row;
  std::vector<uint8_t> coverage;
  std::vector<uint8_t> coverage2;
  PixelBuffer snapshot;
  Surface surface;
};

Canvas::Canvas(PixelBuffer& target) : target_(target), scratch_(std::make_unique<Scratch>()) {
  State s;
  s.scissor = {0, 0, target.width(), target.height()};
  if (s.scissor.isEmpty()) s.scissor = {};
  states_.push_back(s);
}

Canvas::~Canvas() = default;

// ---- State -------------------------------------------------------------------------------

void Canvas::save() { states_.push_back(states_.back()); }

void Canvas::saveLayer(std::optional<Rect> bounds, double opacity) {
  State s = states_.back();
  IntRect area = s.scissor;
  if (bounds) {
    Rect d = s.matrix.transformRect(*bounds);
    area = IntRect::roundOut(d, area);
  }
  s.scissor = area;
  states_.push_back(s);
  Layer layer;
  layer.bounds = area;
  layer.opacity = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  layer.depth = states_.size();
  if (!area.isEmpty()) layer.pixels.resize(area.width(), area.height());
  layers_.push_back(std::move(layer));
}

void Canvas::restore() {
  if (states_.size() <= 1) return;
  if (!layers_.empty() && layers_.back().depth == states_.size()) {
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    states_.pop_back();
    const State& outer = states_.back();
    const uint32_t alpha = uint32_t(std::lround(layer.opacity * 255.0));
    if (alpha == 0 || layer.bounds.isEmpty()) return;
    Surface dst;
    if (layers_.empty()) {
      dst = {target_.data(), target_.width(), 0, 0, {0, 0, target_.width(), target_.height()}};
    } else {
      Layer& parent = layers_.back();
      dst = {parent.pixels.data(), parent.pixels.width(), parent.bounds.left, parent.bounds.top, parent.bounds};
    }
    // Each pixel of the layer is blended once, at the layer's opacity, through the clip that
    // held when the layer began.
    IntRect area = layer.bounds.intersect(outer.scissor).intersect(dst.bounds);
    const ClipMask* mask = outer.mask.get();
    for (int y = area.top; y < area.bottom; ++y) {
      const uint32_t* src = layer.pixels.row(y - layer.bounds.top) + (area.left - layer.bounds.left);
      uint32_t* d = dst.at(area.left, y);
      const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
      for (int i = 0; i < area.width(); ++i) {
        uint32_t s = src[i];
        if (!s) continue;
        uint32_t a = m ? pixel::div255(alpha * m[i]) : alpha;
        d[i] = pixel::over(a == 255 ? s : pixel::scale(s, a), d[i]);
      }
    }
    return;
  }
  states_.pop_back();
}

int Canvas::saveCount() const { return int(states_.size()); }

void Canvas::restoreToCount(int count) {
  count = std::max(count, 1);
  while (int(states_.size()) > count) restore();
}

void Canvas::translate(double dx, double dy) {
  State& s = states_.back();
  s.tx += dx * s.sx;
  s.ty += dy * s.sy;
  s.matrix.translate(dx, dy);
}

void Canvas::scale(double sx, double sy) {
  State& s = states_.back();
  s.sx *= sx;
  s.sy *= sy;
  s.matrix.scale(sx, sy);
}

const Matrix4& Canvas::transform() const { return states_.back().matrix; }

namespace {
Rect mapRect(double sx, double sy, double tx, double ty, const Rect& r) {
  double l = r.left * sx + tx, rr = r.right * sx + tx;
  double t = r.top * sy + ty, b = r.bottom * sy + ty;
  return {std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)};
}

RRect mapRRect(double sx, double sy, double tx, double ty, const RRect& in) {
  RRect r = in;
  if (!(in.rect.right > in.rect.left && in.rect.bottom > in.rect.top)) return RRect{};
  r.rect = mapRect(sx, sy, tx, ty, in.rect);
  auto sc = [&](Radius c) { return c.isZero() ? Radius{} : Radius{c.x * std::abs(sx), c.y * std::abs(sy)}; };
  r.topLeft = sc(in.topLeft);
  r.topRight = sc(in.topRight);
  r.bottomRight = sc(in.bottomRight);
  r.bottomLeft = sc(in.bottomLeft);
  if (sx < 0) {
    std::swap(r.topLeft, r.topRight);
    std::swap(r.bottomLeft, r.bottomRight);
  }
  if (sy < 0) {
    std::swap(r.topLeft, r.bottomLeft);
    std::swap(r.topRight, r.bottomRight);
  }
  return outline::normalized(r);
}

bool isFiniteRRect(const RRect& r) {
  for (const Radius& c : {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft})
    if (!finite(c.x) || !finite(c.y)) return false;
  return r.rect.isFinite();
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

// ---- Drawing -----------------------------------------------------------------------------

void Canvas::bindSurface() {
  Surface& s = scratch_->surface;
  if (layers_.empty()) {
    s = {target_.data(), target_.width(), 0, 0, {0, 0, target_.width(), target_.height()}};
  } else {
    Layer& l = layers_.back();
    s = {l.pixels.data(), l.pixels.width(), l.bounds.left, l.bounds.top, l.bounds};
  }
  if (s.bounds.isEmpty() || !s.pixels) s.bounds = {};
  if (scratch_->row.size() < size_t(std::max(target_.width(), s.bounds.width())) + 2)
    scratch_->row.resize(size_t(std::max(target_.width(), s.bounds.width())) + 2);
}

void Canvas::fillRasterized(uint32_t color) {
  bindSurface();
  const State& st = states_.back();
  CoverageRasterizer& ras = scratch_->rasterizer;
  if (st.mask) {
    SolidSink<true> sink{scratch_->surface, color, st.mask.get(), scratch_->row.data()};
    ras.sweep(sink);
  } else {
    SolidSink<false> sink{scratch_->surface, color, nullptr, scratch_->row.data()};
    ras.sweep(sink);
  }
}

void Canvas::fillDeviceRect(const Rect& d, uint32_t color) {
  bindSurface();
  const State& st = states_.back();
  IntRect area = st.scissor.intersect(scratch_->surface.bounds);
  if (st.mask) {
    SolidSink<true> sink{scratch_->surface, color, st.mask.get(), scratch_->row.data()};
    sweepRect(d, area, sink);
  } else {
    SolidSink<false> sink{scratch_->surface, color, nullptr, scratch_->row.data()};
    sweepRect(d, area, sink);
  }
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

void Canvas::blendCoverageImage(const uint8_t* coverage, int stride, int deviceX, int deviceY, int width,
                                int height, uint32_t color) {
  bindSurface();
  const State& st = states_.back();
  IntRect area = st.scissor.intersect(scratch_->surface.bounds);
  // 64-bit arithmetic: a far-away mask must not overflow while being cut to the clip.
  int64_t l = std::max<int64_t>(area.left, deviceX), t = std::max<int64_t>(area.top, deviceY);
  int64_t r = std::min<int64_t>(area.right, int64_t(deviceX) + width);
  int64_t b = std::min<int64_t>(area.bottom, int64_t(deviceY) + height);
  if (r <= l || b <= t) return;
  const int n = int(r - l);
  // A glyph-sized image touches a few dozen scattered rows of the target: asking for all of
  // them at once lets the memory system fetch them in parallel rather than one by one.
  if (b - t <= 64) {
    const Surface& s = scratch_->surface;
    for (int64_t y = t; y < b; ++y) {
      __builtin_prefetch(s.at(int(l), int(y)), 1);
      __builtin_prefetch(s.at(int(r) - 1, int(y)), 1);
    }
  }
  auto run = [&](auto& sink) {
    for (int64_t y = t; y < b; ++y) {
      const uint8_t* src = coverage + size_t(y - deviceY) * size_t(stride) + size_t(l - deviceX);
      if (n < 64) {
        sink.row(int(y), int(l), n, src);
        continue;
      }
      // Wide masks (shadows) hold long runs of one value: those go out as spans, which skip
      // empty runs and blend full ones without per-pixel coverage.
      int i = 0;
      while (i < n) {
        int j = i + 1;
        while (j < n && src[j] == src[i]) ++j;
        if (j - i >= 16) {
          if (src[i]) sink.span(int(y), int(l) + i, j - i, src[i]);
          i = j;
          continue;
        }
        // A stretch of varying coverage, up to where a long run starts.
        int k = j;
        int runStart = j, runLength = 1;
        while (k < n) {
          if (k > runStart && src[k] == src[k - 1]) {
            if (++runLength >= 16) break;
          } else {
            runStart = k;
            runLength = 1;
          }
          ++k;
        }
        int end = k < n ? runStart : n;
        sink.row(int(y), int(l) + i, end - i, src + i);
        i = end;
      }
    }
  };
  if (st.mask) {
    SolidSink<true> sink{scratch_->surface, color, st.mask.get(), scratch_->row.data()};
    run(sink);
  } else {
    SolidSink<false> sink{scratch_->surface, color, nullptr, scratch_->row.data()};
    run(sink);
  }
}

void Canvas::clear(Color c) {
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

void Canvas::drawShadow(const RRect& shape, const BoxShadow& shadow) {
  const State& st = states_.back();
  if (shadow.color.isTransparent() || !isFiniteRRect(shape) || !shadow.offset.isFinite() ||
      !finite(shadow.blurRadius) || !finite(shadow.spreadRadius) || st.scissor.isEmpty())
    return;
  RRect grown = shape.inflate(shadow.spreadRadius).shift(shadow.offset);
  if (grown.rect.isEmpty()) return;
  const double sigma = shadowSigmaForBlurRadius(shadow.blurRadius);
  // Past this a shadow is too faint to see, while the coverage the blur needs grows with the
  // square of its reach: a huge radius must not become a huge buffer.
  constexpr double kMaxSigma = 1024;
  const double sigmaX = std::min(sigma * std::abs(st.sx), kMaxSigma), sigmaY = std::min(sigma * std::abs(st.sy), kMaxSigma);
  if (sigmaX < 0.5 && sigmaY < 0.5) {
    drawRRect(grown, Paint{shadow.color, PaintStyle::fill, 1.0});
    return;
  }
  RRect d = mapRRect(st.sx, st.sy, st.tx, st.ty, grown);
  if (d.rect.isEmpty() || !d.rect.isFinite()) return;
  // A wide blur is computed on a coarser grid and scaled back up: a Gaussian that wide has no
  // detail the coarser grid would lose, and the work falls with the square of the factor.
  const double minSigma = std::min(sigmaX, sigmaY);
  const int f = minSigma >= 8 ? 4 : minSigma >= 3 ? 2 : 1;
  const double inv = 1.0 / f;  // a power of two: exact
  RRect low = d;
  low.rect = {d.rect.left * inv, d.rect.top * inv, d.rect.right * inv, d.rect.bottom * inv};
  for (Radius* c : {&low.topLeft, &low.topRight, &low.bottomRight, &low.bottomLeft}) *c = {c->x * inv, c->y * inv};
  const double lowSigmaX = sigmaX * inv, lowSigmaY = sigmaY * inv;
  // The blur reaches `extent` pixels; coverage that far outside the clip still bleeds in, so
  // the shape is rasterized over the clip grown by that much.
  // Scaling back up reads one more low-resolution pixel on each side.
  const int ex = blurExtent(lowSigmaX) + (f > 1), ey = blurExtent(lowSigmaY) + (f > 1);
  const IntRect& sc = st.scissor;
  auto floorDiv = [f](int v) { return v >= 0 ? v / f : -((-v + f - 1) / f); };
  IntRect clipGrown{floorDiv(sc.left) - ex, floorDiv(sc.top) - ey, floorDiv(sc.right - 1) + 1 + ex,
                    floorDiv(sc.bottom - 1) + 1 + ey};
  IntRect area = IntRect::roundOut(low.rect, clipGrown);
  if (area.isEmpty()) return;
  area = {area.left - ex, area.top - ey, area.right + ex, area.bottom + ey};
  area = area.intersect(clipGrown);
  if (area.isEmpty()) return;
  auto& cov = scratch_->coverage;
  cov.assign(size_t(area.width()) * size_t(area.height()), 0);
  CoverageSink sink{cov.data(), area};
  auto& pts = scratch_->points;
  pts.clear();
  if (low.isRect()) {
    sweepRect(low.rect, area, sink);
  } else {
    outline::appendRRect(pts, low);
    CoverageRasterizer& ras = scratch_->rasterizer;
    ras.begin(area);
    ras.addPolygon(pts);
    ras.sweep(sink);
  }
  // Between the corners every column of the shape is the same: the blur computes one.
  const double straightLeft = low.rect.left + std::max(low.topLeft.x, low.bottomLeft.x);
  const double straightRight = low.rect.right - std::max(low.topRight.x, low.bottomRight.x);
  // Clamped to the area first: a shape far away has its straight stretch beyond int range.
  const double areaLeft = area.left, areaRight = area.right;
  const int uniformBegin = int(std::clamp(std::ceil(straightLeft), areaLeft, areaRight)) - area.left;
  const int uniformEnd = int(std::clamp(std::floor(straightRight), areaLeft, areaRight)) - area.left;
  gaussianBlurA8(cov, area.width(), area.height(), lowSigmaX, lowSigmaY, uniformBegin, uniformEnd);
  const uint32_t color = premultiply(shadow.color);
  if (f == 1) {
    blendCoverageImage(cov.data(), area.width(), area.left, area.top, area.width(), area.height(), color);
    return;
  }
  // Back to device pixels with bilinear filtering: down each column first into one row of
  // 8.8 fixed-point values, then across. Columns deep inside the uniform band hold one value
  // per row after the blur, so that stretch goes out as a single span.
  IntRect dev{area.left * f, area.top * f, area.right * f, area.bottom * f};
  dev = dev.intersect(sc);
  bindSurface();
  dev = dev.intersect(scratch_->surface.bounds);
  if (dev.isEmpty()) return;
  const int lw = area.width(), lh = area.height(), dw = dev.width();
  auto sampleAt = [f](int devicePixel, int lowOrigin, int limit, int& i0, int& i1, uint32_t& frac) {
    double u = (devicePixel + 0.5) / f - 0.5 - lowOrigin;  // exact: f is a power of two
    int t = int(std::floor(u * 256.0));
    int base = t >> 8;
    frac = uint32_t(t & 255);
    i0 = std::clamp(base, 0, limit - 1);
    i1 = std::clamp(base + 1, 0, limit - 1);
  };
  std::vector<int> c0(static_cast<size_t>(dw)), c1(static_cast<size_t>(dw));
  std::vector<uint32_t> fx(static_cast<size_t>(dw));
  for (int i = 0; i < dw; ++i) sampleAt(dev.left + i, area.left, lw, c0[size_t(i)], c1[size_t(i)], fx[size_t(i)]);
  // The constant stretch, in low-resolution columns [flatBegin, flatEnd), and the device
  // columns [midBegin, midEnd) that read only from it.
  const int reach = blurExtent(lowSigmaX);
  // (Near the ends of the rasterized area the blur saw zeros instead of the shape, so the
  // band is first cut to the area.)
  const int flatBegin = std::max(0, uniformBegin) + reach, flatEnd = std::min(lw, uniformEnd) - reach;
  int midBegin = dw, midEnd = dw;
  if (flatEnd - flatBegin >= 2) {
    int i = 0;
    while (i < dw && c0[size_t(i)] < flatBegin) ++i;
    midBegin = i;
    while (i < dw && c1[size_t(i)] < flatEnd) ++i;
    midEnd = i;
  }
  if (midEnd <= midBegin) midBegin = midEnd = dw;
  auto& up = scratch_->coverage2;
  up.resize(static_cast<size_t>(dw));
  std::vector<uint32_t> column(static_cast<size_t>(lw));
  const bool hasMid = midEnd > midBegin;
  auto emitRow = [&](auto& sink, int y, int from, int to) {  // up[from, to), without empty ends
    int s = from, e = to;
    while (s < e && up[size_t(s)] == 0) ++s;
    while (e > s && up[size_t(e - 1)] == 0) --e;
    if (e > s) sink.row(y, dev.left + s, e - s, up.data() + s);
  };
  // Rows whose two low-resolution rows are alike and the same as the last computed row's give
  // the same coverage again (the straight middle of the shape): that row is reused.
  const uint8_t* lastFlatRow = nullptr;
  auto run = [&](auto& sink) {
    for (int y = dev.top; y < dev.bottom; ++y) {
      int r0, r1;
      uint32_t fy;
      sampleAt(y, area.top, lh, r0, r1, fy);
      const uint8_t* a = cov.data() + size_t(r0) * size_t(lw);
      const uint8_t* b = cov.data() + size_t(r1) * size_t(lw);
      const bool flatPair = a == b || std::equal(a, a + lw, b);
      if (flatPair && lastFlatRow && (lastFlatRow == a || std::equal(a, a + lw, lastFlatRow))) {
        // Same input as the row above: same coverage, already in `up` and `column`.
        if (hasMid) {
          emitRow(sink, y, 0, midBegin);
          uint8_t flat = uint8_t((column[size_t(flatBegin)] * 256 + 32768) >> 16);
          if (flat) sink.span(y, dev.left + midBegin, midEnd - midBegin, flat);
          emitRow(sink, y, midEnd, dw);
        } else {
          emitRow(sink, y, 0, dw);
        }
        continue;
      }
      lastFlatRow = flatPair ? a : nullptr;
      auto lerpColumns = [&](int from, int to) {
        for (int i = from; i < to; ++i) column[size_t(i)] = a[i] * (256 - fy) + b[i] * fy;
      };
      auto deviceRun = [&](int from, int to) {  // device columns [from, to) as one row
        for (int i = from; i < to; ++i) {
          uint32_t v = column[size_t(c0[size_t(i)])] * (256 - fx[size_t(i)]) + column[size_t(c1[size_t(i)])] * fx[size_t(i)];
          up[size_t(i)] = uint8_t((v + 32768) >> 16);
        }
        emitRow(sink, y, from, to);
      };
      if (!hasMid) {
        lerpColumns(0, lw);
        deviceRun(0, dw);
        continue;
      }
      lerpColumns(0, flatBegin + 1);
      lerpColumns(flatEnd - 1, lw);
      deviceRun(0, midBegin);
      uint8_t flat = uint8_t((column[size_t(flatBegin)] * 256 + 32768) >> 16);
      if (flat) sink.span(y, dev.left + midBegin, midEnd - midBegin, flat);
      deviceRun(midEnd, dw);
    }
  };
  if (st.mask) {
    SolidSink<true> sink{scratch_->surface, color, st.mask.get(), scratch_->row.data()};
    run(sink);
  } else {
    SolidSink<false> sink{scratch_->surface, color, nullptr, scratch_->row.data()};
    run(sink);
  }
}

void Canvas::drawImage(const PixelBuffer& image, const Rect& src, const Rect& dst, double opacity) {
  const State& st = states_.back();
  if (image.isEmpty() || !src.isFinite() || !dst.isFinite() || src.isEmpty() || dst.isEmpty() ||
      !(opacity > 0) || st.scissor.isEmpty())
    return;
  const uint32_t alpha = uint32_t(std::lround(std::min(opacity, 1.0) * 255.0));
  Rect d = mapRect(st.sx, st.sy, st.tx, st.ty, dst);
  if (d.isEmpty() || !d.isFinite()) return;
  // Texels the sampling may read: the source rect's pixels, within the image.
  const int sx0 = std::clamp(int(std::floor(std::max(src.left, 0.0))), 0, image.width() - 1);
  const int sy0 = std::clamp(int(std::floor(std::max(src.top, 0.0))), 0, image.height() - 1);
  const int sx1 = std::clamp(int(std::ceil(std::min(src.right, double(image.width())))) - 1, sx0, image.width() - 1);
  const int sy1 = std::clamp(int(std::ceil(std::min(src.bottom, double(image.height())))) - 1, sy0, image.height() - 1);
  // A destination pixel's centre maps to the source through these; texel centres sit at +0.5.
  // Flips by a negative scale are undone: dst was given in current coordinates.
  const bool flipX = st.sx < 0, flipY = st.sy < 0;
  const double kx = src.width() / d.width(), ky = src.height() / d.height();
  bindSurface();
  IntRect area = IntRect::roundOut(d, st.scissor.intersect(scratch_->surface.bounds));
  if (area.isEmpty()) return;
  // Per column: the two texels and the 8-bit weight between them, shared by all rows.
  std::vector<int> col0(size_t(area.width())), col1(size_t(area.width()));
  std::vector<uint32_t> fx(size_t(area.width()));
  for (int x = area.left; x < area.right; ++x) {
    double off = flipX ? d.right - (x + 0.5) : (x + 0.5) - d.left;
    double u = src.left + off * kx - 0.5;
    double t = std::floor(u * 256.0);
    int64_t ti = int64_t(std::clamp(t, -1e12, 1e12));
    int64_t base = ti >> 8;
    size_t i = size_t(x - area.left);
    fx[i] = uint32_t(ti & 255);
    col0[i] = int(std::clamp<int64_t>(base, sx0, sx1));
    col1[i] = int(std::clamp<int64_t>(base + 1, sx0, sx1));
  }
  // Edge coverage of the destination rect, as for a filled rect.
  std::vector<uint8_t> rowCov(size_t(area.width()));
  auto coverage1D = [](double lo, double hi, int p) {
    return std::clamp(std::min(hi, double(p + 1)) - std::max(lo, double(p)), 0.0, 1.0);
  };
  std::vector<double> cx(size_t(area.width()));
  for (int x = area.left; x < area.right; ++x) cx[size_t(x - area.left)] = coverage1D(d.left, d.right, x);
  const Surface& surf = scratch_->surface;
  const ClipMask* mask = st.mask.get();
  for (int y = area.top; y < area.bottom; ++y) {
    double off = flipY ? d.bottom - (y + 0.5) : (y + 0.5) - d.top;
    double v = src.top + off * ky - 0.5;
    int64_t ti = int64_t(std::clamp(std::floor(v * 256.0), -1e12, 1e12));
    int64_t base = ti >> 8;
    uint32_t fy = uint32_t(ti & 255);
    const uint32_t* r0 = image.row(int(std::clamp<int64_t>(base, sy0, sy1)));
    const uint32_t* r1 = image.row(int(std::clamp<int64_t>(base + 1, sy0, sy1)));
    double cy = coverage1D(d.top, d.bottom, y);
    uint32_t* out = surf.at(area.left, y);
    const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
    for (int i = 0; i < area.width(); ++i) {
      uint32_t c = uint32_t(cx[size_t(i)] * cy * double(alpha) + 0.5);
      if (m) c = pixel::div255(c * m[i]);
      if (!c) continue;
      uint32_t s = pixel::bilinear(r0[col0[size_t(i)]], r0[col1[size_t(i)]], r1[col0[size_t(i)]], r1[col1[size_t(i)]],
                                   fx[size_t(i)], fy);
      out[i] = pixel::over(c == 255 ? s : pixel::scale(s, c), out[i]);
    }
  }
}

void Canvas::drawMaskDevice(const AlphaMask& mask, int deviceX, int deviceY, Color color) {
  if (!mask.pixels || mask.width <= 0 || mask.height <= 0 || mask.stride < mask.width || color.isTransparent())
    return;
  if (states_.back().scissor.isEmpty()) return;
  blendCoverageImage(mask.pixels, mask.stride, deviceX, deviceY, mask.width, mask.height, premultiply(color));
}

void Canvas::drawBackdropMagnified(const Rect& dst, Offset focalPoint, double magnification) {
  const State& st = states_.back();
  if (!dst.isFinite() || dst.isEmpty() || !focalPoint.isFinite() || !(magnification > 0) || !finite(magnification) ||
      st.scissor.isEmpty())
    return;
  Rect d = mapRect(st.sx, st.sy, st.tx, st.ty, dst);
  if (d.isEmpty() || !d.isFinite()) return;
  bindSurface();
  const Surface surf = scratch_->surface;
  IntRect area = IntRect::roundOut(d, st.scissor.intersect(surf.bounds));
  if (area.isEmpty()) return;
  const Offset focal{focalPoint.dx * st.sx + st.tx, focalPoint.dy * st.sy + st.ty};
  const Offset centre = d.center();
  // Device pixel p shows the backdrop at focal + (p - centre) / magnification.
  auto source = [&](double x, double y) {
    return Offset{focal.dx + (x - centre.dx) / magnification, focal.dy + (y - centre.dy) / magnification};
  };
  Offset s0 = source(area.left, area.top), s1 = source(area.right, area.bottom);
  IntRect from = IntRect::roundOut(Rect(s0.dx - 2, s0.dy - 2, s1.dx + 2, s1.dy + 2), surf.bounds);
  // Copy what is painted so far, so the lens never samples pixels it has just written.
  PixelBuffer& snap = scratch_->snapshot;
  if (!from.isEmpty()) {
    if (snap.width() < from.width() || snap.height() < from.height())
      snap.resize(std::max(snap.width(), from.width()), std::max(snap.height(), from.height()));
    for (int y = from.top; y < from.bottom; ++y)
      std::copy_n(surf.at(from.left, y), from.width(), snap.row(y - from.top));
  }
  auto coverage1D = [](double lo, double hi, int p) {
    return std::clamp(std::min(hi, double(p + 1)) - std::max(lo, double(p)), 0.0, 1.0);
  };
  const ClipMask* mask = st.mask.get();
  const int w = area.width();
  const int fromW = std::max(1, from.width()), fromH = std::max(1, from.height());
  // Per destination column: the two snapshot columns, the 8-bit weight between them and the
  // column's coverage by dst's edges.
  std::vector<int> col0(static_cast<size_t>(w)), col1(static_cast<size_t>(w));
  std::vector<uint32_t> fxs(static_cast<size_t>(w));
  std::vector<double> cxs(static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) {
    int x = area.left + i;
    double u = source(x + 0.5, 0).dx - 0.5 - from.left;
    int64_t ti = int64_t(std::clamp(std::floor(u * 256.0), -1e12, 1e12));
    fxs[size_t(i)] = uint32_t(ti & 255);
    col0[size_t(i)] = int(std::clamp<int64_t>(ti >> 8, 0, fromW - 1));
    col1[size_t(i)] = int(std::clamp<int64_t>((ti >> 8) + 1, 0, fromW - 1));
    cxs[size_t(i)] = coverage1D(d.left, d.right, x);
  }
  // Bilinear sampling in two steps: the two snapshot rows mixed once per destination row over
  // the columns it reads, then each destination pixel mixes two neighbours of that row.
  const int readBegin = col0.front(), readEnd = col1.back() + 1;
  std::vector<uint32_t> mixed(static_cast<size_t>(fromW));
  std::vector<uint8_t> cov(static_cast<size_t>(w)), cxq(static_cast<size_t>(w)), fx8(static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) fx8[size_t(i)] = uint8_t(fxs[size_t(i)]);
  for (int i = 0; i < w; ++i) cxq[size_t(i)] = uint8_t(cxs[size_t(i)] * 255.0 + 0.5);
  for (int y = area.top; y < area.bottom; ++y) {
    double cy = coverage1D(d.top, d.bottom, y);
    const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
    bool any = false;
    for (int i = 0; i < w; ++i) {
      uint32_t c = cy == 1.0 ? cxq[size_t(i)] : uint32_t(cxs[size_t(i)] * cy * 255.0 + 0.5);
      if (m) c = pixel::div255(c * m[i]);
      cov[size_t(i)] = uint8_t(c);
      any |= c != 0;
    }
    if (!any) continue;
    uint32_t* out = surf.at(area.left, y);
    if (from.isEmpty()) {  // nothing painted to magnify: the lens shows transparency
      for (int i = 0; i < w; ++i) out[i] = pixel::scale(out[i], 255u - cov[size_t(i)]);
      continue;
    }
    double v = source(0, y + 0.5).dy - 0.5 - from.top;
    int64_t ti = int64_t(std::clamp(std::floor(v * 256.0), -1e12, 1e12));
    const uint32_t fy = uint32_t(ti & 255);
    const int r0 = int(std::clamp<int64_t>(ti >> 8, 0, fromH - 1));
    const int r1 = int(std::clamp<int64_t>((ti >> 8) + 1, 0, fromH - 1));
    pixel::mixRows(snap.row(r0) + readBegin, snap.row(r1) + readBegin, mixed.data() + readBegin, readEnd - readBegin, fy);
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, with the same arithmetic as the scalar loop below.
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256), c255 = _mm_set1_epi16(255);
    for (; i + 4 <= w; i += 4) {
      uint32_t c4;
      std::memcpy(&c4, cov.data() + i, 4);
      if (c4 == 0) continue;
      const size_t k = size_t(i);
      __m128i a = _mm_set_epi32(int(mixed[size_t(col0[k + 3])]), int(mixed[size_t(col0[k + 2])]),
                                int(mixed[size_t(col0[k + 1])]), int(mixed[size_t(col0[k])]));
      __m128i b = _mm_set_epi32(int(mixed[size_t(col1[k + 3])]), int(mixed[size_t(col1[k + 2])]),
                                int(mixed[size_t(col1[k + 1])]), int(mixed[size_t(col1[k])]));
      __m128i flo, fhi;
      pixel::simd::spread(fx8.data() + i, flo, fhi);
      __m128i slo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(c256, flo)),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), flo)), 8);
      __m128i shi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(c256, fhi)),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), fhi)), 8);
      if (c4 == 0xffffffffu) {
        pixel::simd::store4(out + i, _mm_packus_epi16(slo, shi));
        continue;
      }
      __m128i clo, chi;
      pixel::simd::spread(cov.data() + i, clo, chi);
      __m128i dv = pixel::simd::load4(out + i);
      __m128i rlo = _mm_add_epi16(pixel::simd::scale16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(c255, clo)),
                                  pixel::simd::scale16(slo, clo));
      __m128i rhi = _mm_add_epi16(pixel::simd::scale16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(c255, chi)),
                                  pixel::simd::scale16(shi, chi));
      pixel::simd::store4(out + i, _mm_packus_epi16(rlo, rhi));
    }
#endif
    for (; i < w; ++i) {
      const uint32_t c = cov[size_t(i)];
      if (!c) continue;
      uint32_t s = pixel::mix(mixed[size_t(col0[size_t(i)])], mixed[size_t(col1[size_t(i)])], fxs[size_t(i)]);
      // The lens replaces what lies under it (it is the backdrop, not a layer over it).
      out[i] = c == 255 ? s : pixel::lerp(out[i], s, c);
    }
  }
}

}  // namespace ve
