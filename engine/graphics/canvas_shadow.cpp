// Blurred box shadows: the shape's coverage, rasterized on a grid up to four times coarser for
// wide blurs, blurred, scaled back up to device pixels and blended in the shadow's colour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/blur.h"
#include "engine/graphics/canvas_p.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

using namespace canvas_detail;

namespace {

#if defined(__SSE2__)
// The 8 * f device columns between low-resolution columns j and j + 8 of a row scaled up by
// f = 2 or 4, taps unclamped: (column[j] * (256 - w) + column[j + 1] * w + 32768) >> 16 for the
// f weights w between two columns, eight low-resolution columns at a time. pmaddwd multiplies
// signed 16-bit values, so the columns (at most 255 * 256) go in less 32768 and the product of
// that bias comes back in the rounding term: the same integers as the scalar loop.
void upscaleEight(const uint32_t* column, int j, int f, uint8_t* out) {
  const __m128i bias = _mm_set1_epi32(32768);
  auto biased = [&](const uint32_t* p) {
    const __m128i a = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), bias);
    const __m128i b = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), bias);
    return _mm_packs_epi32(a, b);
  };
  const __m128i left = biased(column + j), right = biased(column + j + 1);
  const __m128i lo = _mm_unpacklo_epi16(left, right), hi = _mm_unpackhi_epi16(left, right);
  const __m128i round = _mm_set1_epi32(32768 * 256 + 32768);
  auto at = [&](int w) {  // the eight results for weight w, as 16-bit values
    const __m128i weights = _mm_set1_epi32(int(uint32_t(w) << 16 | uint32_t(256 - w)));
    const __m128i rl = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lo, weights), round), 16);
    const __m128i rh = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(hi, weights), round), 16);
    return _mm_packs_epi32(rl, rh);
  };
  auto* o = reinterpret_cast<__m128i*>(out);
  if (f == 2) {
    const __m128i r0 = at(64), r1 = at(192);
    _mm_storeu_si128(o, _mm_packus_epi16(_mm_unpacklo_epi16(r0, r1), _mm_unpackhi_epi16(r0, r1)));
    return;
  }
  const __m128i r0 = at(32), r1 = at(96), r2 = at(160), r3 = at(224);
  const __m128i u = _mm_unpacklo_epi16(r0, r1), v = _mm_unpackhi_epi16(r0, r1);
  const __m128i u2 = _mm_unpacklo_epi16(r2, r3), v2 = _mm_unpackhi_epi16(r2, r3);
  _mm_storeu_si128(o, _mm_packus_epi16(_mm_unpacklo_epi32(u, u2), _mm_unpackhi_epi32(u, u2)));
  _mm_storeu_si128(o + 1, _mm_packus_epi16(_mm_unpacklo_epi32(v, v2), _mm_unpackhi_epi32(v, v2)));
}
#endif

}  // namespace

void Canvas::drawShadow(const RRect& shape, const BoxShadow& shadow) {
  if (muted_) return;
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
  // Device pixel p's centre lies at (p + 0.5) / f low-resolution pixels (exact: f is a power of two).
  auto tapAt = [f](int devicePixel, int lowOrigin, int limit) {
    return bilinearTap((devicePixel + 0.5) / f - 0.5 - lowOrigin, 0, limit - 1);
  };
  std::vector<int> c0(static_cast<size_t>(dw)), c1(static_cast<size_t>(dw));
  std::vector<uint32_t> fx(static_cast<size_t>(dw));
  for (int i = 0; i < dw; ++i) {
    const BilinearTap t = tapAt(dev.left + i, area.left, lw);
    c0[size_t(i)] = t.first;
    c1[size_t(i)] = t.second;
    fx[size_t(i)] = t.weight;
  }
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
      const BilinearTap rows = tapAt(y, area.top, lh);
      const uint32_t fy = rows.weight;
      const uint8_t* a = cov.data() + size_t(rows.first) * size_t(lw);
      const uint8_t* b = cov.data() + size_t(rows.second) * size_t(lw);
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
        for (int i = from; i < to;) {
#if defined(__SSE2__)
          // Eight low-resolution columns at a time where the taps run unclamped from a
          // column's first device pixel (weight 128 / f).
          const int block = 8 * f;
          const size_t k = size_t(i);
          if (i + block <= to && fx[k] == uint32_t(128 / f) && c1[k] == c0[k] + 1 && c0[k] + 8 <= lw - 1 &&
              c0[k + size_t(block) - 1] == c0[k] + 7) {
            upscaleEight(column.data(), c0[k], f, up.data() + i);
            i += block;
            continue;
          }
#endif
          uint32_t v = column[size_t(c0[size_t(i)])] * (256 - fx[size_t(i)]) + column[size_t(c1[size_t(i)])] * fx[size_t(i)];
          up[size_t(i)] = uint8_t((v + 32768) >> 16);
          ++i;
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
  withSolidSink(scratch_->surface, color, st.mask.get(), scratch_->row.data(), run);
}

}  // namespace ve
