#pragma once
// The coverage rasterizer under every anti-aliased shape the canvas draws.
//
// Lines in device pixels are accumulated as signed areas into a dense row buffer: each line
// adds, to every cell it crosses, the area it sweeps to its right, so that a running sum along
// the row is the exact coverage of each pixel by the polygon. Cells that no line touched keep
// the running sum unchanged, so the sweep jumps over them (found from a per-row bit set) and
// hands whole spans of constant coverage to the sink. Coverage is |winding area| clamped to 1,
// which is the non-zero rule for contours that wind the same way.
//
// Rows are processed in bands so the scratch memory stays small for shapes of any size. Only
// additions and multiplications of floats are used (no FMA, no library functions), so results
// are bit-identical on every x86-64 build.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/graphics/int_rect.h"

namespace ve {

class CoverageRasterizer {
 public:
  // Starts a shape whose coverage is wanted inside `clip` (device pixels).
  void begin(const IntRect& clip);
  // Adds a directed line in device pixels. Non-finite points are ignored.
  void addLine(Offset a, Offset b);
  // Adds a closed polygon.
  void addPolygon(const Offset* points, int count);
  void addPolygon(const std::vector<Offset>& points) { addPolygon(points.data(), int(points.size())); }
  bool isEmpty() const { return lines_.empty(); }

  // Calls sink.span(y, x, n, coverage) for runs of constant coverage and
  // sink.row(y, x, n, const uint8_t* coverage) for runs of per-pixel coverage, left to right,
  // top to bottom, inside the clip. Zero coverage is never reported. Ends the shape.
  template <class Sink>
  void sweep(Sink& sink);

 private:
  struct Line {
    float x0, y0, x1, y1;  // relative to the clip's top-left; y0 < y1
    float dir;             // +1 downward in the caller's order, -1 upward
  };
  static constexpr int kBand = 32;

  void addClippedLine(double x0, double y0, double x1, double y1);
  void accumulate(const Line& l, int bandTop);
  int prepareBand(int bandTop, int rows);

  IntRect clip_;
  float yMin_ = 0, yMax_ = 0;
  std::vector<Line> lines_;
  std::vector<float> acc_;        // kBand rows of (width + 2) cells
  std::vector<uint64_t> touched_;  // kBand rows of words
  std::vector<uint8_t> run_;
  int accStride_ = 0;
  int wordsPerRow_ = 0;
};

namespace raster_detail {
// |sum| as 0..255, rounded; 255 from 1 up. Written without a branch: from |sum| = 1 up,
// a * 255 + 0.5 >= 255.5, which the min makes 255 as the branch did.
inline uint8_t coverageOf(float sum) {
  const float a = sum < 0 ? -sum : sum;
  return uint8_t(std::min(a * 255.0f + 0.5f, 255.0f));
}
inline int countTrailingZeros(uint64_t v) { return __builtin_ctzll(v); }
}  // namespace raster_detail

template <class Sink>
void CoverageRasterizer::sweep(Sink& sink) {
  using raster_detail::coverageOf;
  if (lines_.empty()) return;
  const int width = clip_.width();
  int firstRow = std::max(0, int(yMin_));
  int endRow = std::min(clip_.height(), int(yMax_) + 1);
  run_.resize(size_t(width) + 2);
  for (int bandTop = firstRow; bandTop < endRow; bandTop += kBand) {
    int rows = std::min(kBand, endRow - bandTop);
    if (prepareBand(bandTop, rows) == 0) continue;
    for (int r = 0; r < rows; ++r) {
      float* acc = acc_.data() + size_t(r) * size_t(accStride_);
      uint64_t* bits = touched_.data() + size_t(r) * size_t(wordsPerRow_);
      const int y = clip_.top + bandTop + r;
      float sum = 0;
      int x = 0;         // first pixel not yet reported
      int runStart = -1;  // start of the pending run of touched cells
      auto flushRun = [&](int end) {
        if (runStart < 0) return;
        int s = runStart, e = std::min(end, width);
        // Trim zero coverage at both ends; what is left goes out in one call.
        while (s < e && run_[s] == 0) ++s;
        while (e > s && run_[e - 1] == 0) --e;
        if (e > s) sink.row(y, clip_.left + s, e - s, run_.data() + s);
        runStart = -1;
      };
      for (int w = 0; w < wordsPerRow_; ++w) {
        uint64_t word = bits[w];
        if (!word) continue;
        bits[w] = 0;
        while (word) {
          const int bit = raster_detail::countTrailingZeros(word);
          const int i = w * 64 + bit;
          // The touched cells come in runs (an edge crosses neighbouring cells): the whole run
          // of set bits from here is taken at once.
          const uint64_t rest = ~(word >> bit);
          const int length = rest ? raster_detail::countTrailingZeros(rest) : 64 - bit;
          word = length + bit >= 64 ? 0 : word & (~uint64_t(0) << (bit + length));
          if (i > x) {
            flushRun(x);
            uint8_t c = coverageOf(sum);
            int e = std::min(i, width);
            if (c && e > x) sink.span(y, clip_.left + x, e - x, c);
            x = i;
          }
          // Cells at width and width + 1 (past the clip) only carry the sum; run_ has room for
          // them and a flush never reports them.
          if (runStart < 0) runStart = i;
          for (int k = i; k < i + length; ++k) {
            sum += acc[k];
            acc[k] = 0;
            run_[k] = coverageOf(sum);
          }
          x = i + length;
        }
      }
      flushRun(x);
      if (x < width) {
        uint8_t c = coverageOf(sum);
        if (c) sink.span(y, clip_.left + x, width - x, c);
      }
    }
  }
  lines_.clear();
}

}  // namespace ve
