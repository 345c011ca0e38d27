// Coverage masks: glyphs from the text layer, and the blurred coverage of shadows.
#include <algorithm>
#include <cstdint>

#include "engine/graphics/canvas_p.h"

namespace ve {

using namespace canvas_detail;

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
      pixel::prefetchLine(s.at(int(l), int(y)));
      pixel::prefetchLine(s.at(int(r) - 1, int(y)));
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
  withSolidSink(scratch_->surface, color, st.mask.get(), scratch_->row.data(), run);
}

void Canvas::drawMaskDevice(const AlphaMask& mask, int deviceX, int deviceY, Color color) {
  if (muted_) return;
  if (!mask.pixels || mask.width <= 0 || mask.height <= 0 || mask.stride < mask.width || color.isTransparent())
    return;
  if (states_.back().scissor.isEmpty()) return;
  blendCoverageImage(mask.pixels, mask.stride, deviceX, deviceY, mask.width, mask.height, premultiply(color));
}

}  // namespace ve
