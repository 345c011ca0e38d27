#include "engine/graphics/rasterizer.h"

#include <cmath>

namespace ve {

namespace {
// floor and ceil for the non-negative values of a clipped line: plain conversions, which
// baseline x86-64 does in one instruction where the library calls would not be inlined.
inline int floorNonNegative(float v) { return int(v); }
inline int ceilNonNegative(float v) {
  int i = int(v);
  return float(i) < v ? i + 1 : i;
}
}  // namespace

void CoverageRasterizer::begin(const IntRect& clip) {
  clip_ = clip.isEmpty() ? IntRect{} : clip;
  lines_.clear();
  yMin_ = float(clip_.height());
  yMax_ = 0;
  accStride_ = clip_.width() + 2;
  wordsPerRow_ = (accStride_ + 63) / 64;
  // Both buffers are all zero between shapes (the sweep resets every cell it reads), so
  // growing them is all the preparation they need.
  size_t accSize = size_t(kBand) * size_t(accStride_);
  if (acc_.size() < accSize) acc_.resize(accSize, 0.0f);
  size_t bitsSize = size_t(kBand) * size_t(wordsPerRow_);
  if (touched_.size() < bitsSize) touched_.resize(bitsSize, 0);
}

void CoverageRasterizer::addPolygon(const Offset* points, int count) {
  if (count < 2) return;
  for (int i = 0; i < count; ++i) addLine(points[i], points[(i + 1) % count]);
}

void CoverageRasterizer::addLine(Offset a, Offset b) {
  if (clip_.isEmpty() || !a.isFinite() || !b.isFinite()) return;
  addClippedLine(a.dx - clip_.left, a.dy - clip_.top, b.dx - clip_.left, b.dy - clip_.top);
}

void CoverageRasterizer::addClippedLine(double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;  // a horizontal line covers no area
  const double w = clip_.width(), h = clip_.height();
  float dir = 1.0f;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1.0f;
  }
  if (y1 <= 0 || y0 >= h) return;
  // Rows outside the clip receive nothing, so the line is simply cut at its top and bottom.
  const double dxdy = (x1 - x0) / (y1 - y0);
  if (y0 < 0) {
    x0 += (0 - y0) * dxdy;
    y0 = 0;
  }
  if (y1 > h) {
    x1 -= (y1 - h) * dxdy;
    y1 = h;
  }
  // Left and right of the clip a line still changes the winding of the pixels inside, so the
  // parts outside are moved onto the clip's edge as vertical lines rather than dropped.
  double ys[4] = {y0, 0, 0, y1};
  int cuts = 1;
  auto crossAt = [&](double edge) {
    if ((x0 < edge) != (x1 < edge) && x0 != x1) {
      double y = y0 + (edge - x0) / dxdy;
      if (y > y0 && y < y1) ys[cuts++] = y;
    }
  };
  crossAt(0);
  crossAt(w);
  if (cuts == 3 && ys[2] < ys[1]) std::swap(ys[1], ys[2]);
  ys[cuts] = y1;
  for (int i = 0; i < cuts; ++i) {
    double ya = ys[i], yb = ys[i + 1];
    if (!(yb > ya)) continue;
    double xa = (ya == y0) ? x0 : x0 + (ya - y0) * dxdy;
    double xb = (yb == y1) ? x1 : x0 + (yb - y0) * dxdy;
    xa = std::clamp(xa, 0.0, w);
    xb = std::clamp(xb, 0.0, w);
    Line l{float(xa), float(ya), float(xb), float(yb), dir};
    if (!(l.y1 > l.y0)) continue;
    yMin_ = std::min(yMin_, l.y0);
    yMax_ = std::max(yMax_, l.y1);
    lines_.push_back(l);
  }
}

int CoverageRasterizer::prepareBand(int bandTop, int rows) {
  int used = 0;
  const float top = float(bandTop), bottom = float(bandTop + rows);
  for (const Line& l : lines_) {
    if (l.y1 <= top || l.y0 >= bottom) continue;
    accumulate(l, bandTop);
    ++used;
  }
  return used;
}

// Adds the signed area of one line to the cells it crosses, one row at a time. For a row, the
// line enters at x and leaves at xNext; the cell(s) it passes through get the part of the row's
// height d that lies to their right, and the next cell gets the rest, so that summing along
// the row gives d for every pixel fully right of the line.
void CoverageRasterizer::accumulate(const Line& l, int bandTop) {
  const float w = float(clip_.width());
  const float bandBottom = float(bandTop + kBand);
  const float ys = std::max(l.y0, float(bandTop));
  const float ye = std::min(l.y1, bandBottom);
  if (!(ye > ys)) return;
  const int yEnd = ceilNonNegative(ye);
  if (l.x0 == l.x1) {
    // Vertical, the common case (sides of rects and rounded rects): the same two cells in
    // every row, weighted by the part of the row the line spans.
    const float xFloor = float(floorNonNegative(l.x0));
    const int ia = int(xFloor);
    const float xm = l.x0 - xFloor;  // where in its cell the line runs
    for (int y = int(ys); y < yEnd; ++y) {
      const float dy = std::min(float(y + 1), ye) - std::max(float(y), ys);
      if (!(dy > 0)) continue;
      const float d = dy * l.dir;
      const int r = y - bandTop;
      float* acc = acc_.data() + size_t(r) * size_t(accStride_);
      uint64_t* bits = touched_.data() + size_t(r) * size_t(wordsPerRow_);
      acc[ia] += d - d * xm;
      acc[ia + 1] += d * xm;
      bits[ia >> 6] |= uint64_t(1) << (ia & 63);
      bits[(ia + 1) >> 6] |= uint64_t(1) << ((ia + 1) & 63);
    }
    return;
  }
  const float dxdy = (l.x1 - l.x0) / (l.y1 - l.y0);
  float x = ys == l.y0 ? l.x0 : std::clamp(l.x0 + (ys - l.y0) * dxdy, 0.0f, w);
  for (int y = int(ys); y < yEnd; ++y) {
    const float rowTop = std::max(float(y), ys);
    const float rowBottom = std::min(float(y + 1), ye);
    const float dy = rowBottom - rowTop;
    if (!(dy > 0)) continue;
    float xNext = rowBottom == l.y1 ? l.x1 : std::clamp(x + dxdy * dy, 0.0f, w);
    const float d = dy * l.dir;
    const int r = y - bandTop;
    float* acc = acc_.data() + size_t(r) * size_t(accStride_);
    uint64_t* bits = touched_.data() + size_t(r) * size_t(wordsPerRow_);
    auto mark = [bits](int i) { bits[i >> 6] |= uint64_t(1) << (i & 63); };
    const float xa = std::min(x, xNext), xb = std::max(x, xNext);
    const float xaFloor = float(floorNonNegative(xa));
    const int ia = int(xaFloor);
    const int ib = ceilNonNegative(xb);
    if (ib <= ia + 1) {
      // Within one pixel column: the trapezoid's area right of the line is (1 - mean x).
      const float xm = 0.5f * (x + xNext) - xaFloor;
      acc[ia] += d - d * xm;
      acc[ia + 1] += d * xm;
      mark(ia);
      mark(ia + 1);
    } else {
      // Across several columns: the area grows linearly in the middle columns and
      // quadratically in the first and the last.
      const float s = 1.0f / (xb - xa);
      const float fa = xa - xaFloor;
      const float a0 = 0.5f * s * (1.0f - fa) * (1.0f - fa);
      const float fb = xb - float(ib) + 1.0f;
      const float am = 0.5f * s * fb * fb;
      acc[ia] += d * a0;
      mark(ia);
      if (ib == ia + 2) {
        acc[ia + 1] += d * (1.0f - a0 - am);
        mark(ia + 1);
      } else {
        const float a1 = s * (1.5f - fa);
        acc[ia + 1] += d * (a1 - a0);
        mark(ia + 1);
        for (int i = ia + 2; i < ib - 1; ++i) {
          acc[i] += d * s;
          mark(i);
        }
        const float a2 = a1 + float(ib - ia - 3) * s;
        acc[ib - 1] += d * (1.0f - a2 - am);
        mark(ib - 1);
      }
      acc[ib] += d * am;
      mark(ib);
    }
    x = xNext;
  }
}

}  // namespace ve
