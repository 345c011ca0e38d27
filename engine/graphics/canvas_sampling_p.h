#pragma once
// The sampling arithmetic shared by filled rects, images, shadows and the magnifier: how much
// of a pixel an edge at a fractional position covers, and which two samples a bilinear filter
// mixes, with what weight. Private to the canvas's sources; one copy keeps every caller's
// pixels identical.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ve::canvas_detail {

// The part of pixel p, the interval [p, p + 1), that lies inside [lo, hi): 0 to 1.
inline double edgeCoverage(double lo, double hi, int p) {
  return std::clamp(std::min(hi, double(p + 1)) - std::max(lo, double(p)), 0.0, 1.0);
}

// The two samples on either side of a position and the 8-bit weight of the second.
struct BilinearTap {
  int first;
  int second;
  uint32_t weight;  // 0..255: how much of `second` the mix takes
};

// The tap at position u, in sample units with sample i's centre at i (so a destination pixel
// centre maps to u = source position - 0.5). Samples are clamped to [lowest, highest], which
// repeats the edge samples beyond the ends. Far-away positions are clamped before conversion,
// so no input overflows.
inline BilinearTap bilinearTap(double u, int lowest, int highest) {
  const int64_t t = int64_t(std::clamp(std::floor(u * 256.0), -1e12, 1e12));
  const int64_t base = t >> 8;
  return {int(std::clamp<int64_t>(base, lowest, highest)), int(std::clamp<int64_t>(base + 1, lowest, highest)),
          uint32_t(t & 255)};
}

}  // namespace ve::canvas_detail
