#pragma once
// Where the canvas's coverage goes: the surface being drawn on, the clip mask, and the sinks
// the rasterizers report spans and rows of coverage to. Private to the canvas's sources.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/canvas_sampling_p.h"
#include "engine/graphics/int_rect.h"
#include "engine/graphics/pixel_ops.h"

namespace ve::canvas_detail {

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

  // Shapes are swept top to bottom and neighbouring rows cover nearly the same pixels: asking
  // now for the ones this run covers a few rows down lets the memory fetch them while the rows
  // in between blend. A frame larger than the caches (2560 x 1440) otherwise waits for memory
  // at nearly every row, longer than the blending takes. The line that starts the run is
  // asked for four rows ahead (a row's first miss waits longest), the rest two rows ahead.
  void prefetchBelow(int y, const uint32_t* d, int n) const {
    const int rowsLeft = surface.bounds.bottom - 1 - y;
    if (rowsLeft >= 4) pixel::prefetchLine(d + 4 * size_t(surface.stride));
    if (rowsLeft < 2) return;
    const uint32_t* p = d + 2 * size_t(surface.stride);
    for (int i = 16; i < n; i += 16) pixel::prefetchLine(p + i);  // 16 pixels: one cache line
  }

  void span(int y, int x, int n, uint8_t c) {
    uint32_t* d = surface.at(x, y);
    prefetchBelow(y, d, n);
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
    prefetchBelow(y, d, n);
    if constexpr (kMasked) {
      const uint8_t* m = mask->at(x, y);
      pixel::multiplyCoverage(m, c, scratch, n);
      pixel::blendCoverage(d, n, color, scratch);
    } else {
      pixel::blendCoverage(d, n, color, c);
    }
  }
};

// Calls run(sink) with the solid sink that fits: the masked one only when there is a mask, so
// unclipped drawing never pays for the clip.
template <class Run>
void withSolidSink(const Surface& surface, uint32_t color, const ClipMask* mask, uint8_t* scratch, Run&& run) {
  if (mask) {
    SolidSink<true> sink{surface, color, mask, scratch};
    run(sink);
  } else {
    SolidSink<false> sink{surface, color, nullptr, scratch};
    run(sink);
  }
}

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

// Coverage of a device rect with fractional edges, reported to the sink row by row: the edge
// pixels get the fraction of their area inside, the rest full coverage.
template <class Sink>
void sweepRect(const Rect& r, const IntRect& clip, Sink& sink) {
  IntRect px = IntRect::roundOut(r, clip);
  if (px.isEmpty()) return;
  const int x0 = px.left, x1 = px.right;
  const double leftCov = edgeCoverage(r.left, r.right, x0);
  const double rightCov = edgeCoverage(r.left, r.right, x1 - 1);
  // Whole pixels strictly inside, horizontally.
  const int innerL = (leftCov >= 1.0) ? x0 : x0 + 1;
  const int innerR = (rightCov >= 1.0 || x1 - 1 < innerL) ? x1 : x1 - 1;
  for (int y = px.top; y < px.bottom; ++y) {
    double cy = edgeCoverage(r.top, r.bottom, y);
    auto q = [cy](double cx) { return uint8_t(cx * cy * 255.0 + 0.5); };
    if (x1 - x0 == 1) {
      uint8_t c = q(edgeCoverage(r.left, r.right, x0));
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

}  // namespace ve::canvas_detail
