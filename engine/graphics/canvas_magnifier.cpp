// The magnifier: the pixels painted so far, drawn again scaled about a focal point.
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>
#include <vector>

#include "engine/graphics/canvas_p.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

using namespace canvas_detail;

namespace {

// Where a magnifier draws and what it reads, in device pixels.
struct LensGeometry {
  Rect dst;        // the lens
  IntRect area;    // the pixels it may change: the lens cut by the clip and the surface
  Offset focal;    // the focal point
  Offset centre;   // the lens's centre
  double magnification = 1;
  // Device pixel p shows the backdrop at focal + (p - centre) / magnification.
  Offset source(double x, double y) const {
    return {focal.dx + (x - centre.dx) / magnification, focal.dy + (y - centre.dy) / magnification};
  }
  // The pixels the bilinear filter reads for `area`, with a margin for its reach.
  IntRect reads(const IntRect& surface) const {
    Offset s0 = source(area.left, area.top), s1 = source(area.right, area.bottom);
    return IntRect::roundOut(Rect(s0.dx - 2, s0.dy - 2, s1.dx + 2, s1.dy + 2), surface);
  }
};

}  // namespace

// Validates the arguments and maps them to device pixels; absent when nothing can be drawn.
static std::optional<LensGeometry> lensGeometry(double sx, double sy, double tx, double ty, const IntRect& scissor,
                                                const IntRect& surface, const Rect& dst, Offset focalPoint,
                                                double magnification) {
  if (!dst.isFinite() || dst.isEmpty() || !focalPoint.isFinite() || !(magnification > 0) || !finite(magnification) ||
      scissor.isEmpty())
    return std::nullopt;
  LensGeometry g;
  g.dst = mapRect(sx, sy, tx, ty, dst);
  if (g.dst.isEmpty() || !g.dst.isFinite()) return std::nullopt;
  g.area = IntRect::roundOut(g.dst, scissor.intersect(surface));
  if (g.area.isEmpty()) return std::nullopt;
  g.focal = {focalPoint.dx * sx + tx, focalPoint.dy * sy + ty};
  g.centre = g.dst.center();
  g.magnification = magnification;
  return g;
}

void Canvas::drawBackdropMagnified(const Rect& dst, Offset focalPoint, double magnification) {
  if (muted_) return;
  // The copy keeps the lens from sampling pixels it has just written.
  BackdropSnapshot& snap = scratch_->backdrop;
  snap.bounds = {};
  snapshotInto(snap, dst, focalPoint, magnification);
  drawMagnified(snap, dst, focalPoint, magnification);
}

BackdropSnapshot Canvas::snapshotBackdrop(const Rect& dst, Offset focalPoint, double magnification) {
  BackdropSnapshot snap;
  if (!muted_) snapshotInto(snap, dst, focalPoint, magnification);
  return snap;
}

void Canvas::snapshotInto(BackdropSnapshot& snap, const Rect& dst, Offset focalPoint, double magnification) {
  const State& st = states_.back();
  bindSurface();
  const Surface surf = scratch_->surface;
  auto g = lensGeometry(st.sx, st.sy, st.tx, st.ty, st.scissor, surf.bounds, dst, focalPoint, magnification);
  if (!g) return;
  const IntRect from = g->reads(surf.bounds);
  snap.bounds = from;
  if (from.isEmpty()) return;
  // Grows only: a snapshot reused frame after frame allocates once.
  if (snap.pixels.width() < from.width() || snap.pixels.height() < from.height())
    snap.pixels.resize(std::max(snap.pixels.width(), from.width()), std::max(snap.pixels.height(), from.height()));
  for (int y = from.top; y < from.bottom; ++y) std::copy_n(surf.at(from.left, y), from.width(), snap.pixels.row(y - from.top));
}

void Canvas::drawMagnified(const BackdropSnapshot& snapshot, const Rect& dst, Offset focalPoint, double magnification) {
  if (muted_) return;
  const State& st = states_.back();
  bindSurface();
  const Surface surf = scratch_->surface;
  auto geometry = lensGeometry(st.sx, st.sy, st.tx, st.ty, st.scissor, surf.bounds, dst, focalPoint, magnification);
  if (!geometry) return;
  const LensGeometry& g = *geometry;
  const Rect& d = g.dst;
  const IntRect& area = g.area;
  const IntRect from = snapshot.bounds;
  const PixelBuffer& snap = snapshot.pixels;
  auto source = [&](double x, double y) { return g.source(x, y); };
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
    const BilinearTap t = bilinearTap(source(x + 0.5, 0).dx - 0.5 - from.left, 0, fromW - 1);
    col0[size_t(i)] = t.first;
    col1[size_t(i)] = t.second;
    fxs[size_t(i)] = t.weight;
    cxs[size_t(i)] = edgeCoverage(d.left, d.right, x);
  }
  // Bilinear sampling in two steps: the two snapshot rows mixed once per destination row over
  // the columns it reads, then each destination pixel mixes two neighbours of that row.
  const int readBegin = col0.front(), readEnd = col1.back() + 1;
  std::vector<uint32_t> mixed(static_cast<size_t>(fromW));
  std::vector<uint8_t> cov(static_cast<size_t>(w)), cxq(static_cast<size_t>(w)), fx8(static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) fx8[size_t(i)] = uint8_t(fxs[size_t(i)]);
  for (int i = 0; i < w; ++i) cxq[size_t(i)] = uint8_t(cxs[size_t(i)] * 255.0 + 0.5);
  for (int y = area.top; y < area.bottom; ++y) {
    double cy = edgeCoverage(d.top, d.bottom, y);
    const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
    // The pixels' coverage: by dst's edges (the column's alone on whole rows), through the clip.
    const uint8_t* edges = cxq.data();
    if (cy != 1.0) {
      for (int i = 0; i < w; ++i) cov[size_t(i)] = uint8_t(cxs[size_t(i)] * cy * 255.0 + 0.5);
      edges = cov.data();
    }
    bool any;
    if (m) {
      any = pixel::multiplyCoverage(edges, m, cov.data(), w);
    } else {
      if (edges != cov.data()) std::copy_n(edges, w, cov.data());
      any = std::any_of(cov.begin(), cov.end(), [](uint8_t c) { return c != 0; });
    }
    if (!any) continue;
    uint32_t* out = surf.at(area.left, y);
    if (from.isEmpty()) {  // nothing painted to magnify: the lens shows transparency
      for (int i = 0; i < w; ++i) out[i] = pixel::scale(out[i], 255u - cov[size_t(i)]);
      continue;
    }
    const BilinearTap rows = bilinearTap(source(0, y + 0.5).dy - 0.5 - from.top, 0, fromH - 1);
    pixel::mixRows(snap.row(rows.first) + readBegin, snap.row(rows.second) + readBegin, mixed.data() + readBegin,
                   readEnd - readBegin, rows.weight);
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
