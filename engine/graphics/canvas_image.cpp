// Images, drawn with bilinear filtering.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/canvas_p.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

using namespace canvas_detail;

void Canvas::drawImage(const PixelBuffer& image, const Rect& src, const Rect& dst, double opacity) {
  if (muted_) return;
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
  // Per column: the two texels and the weight between them, and the column's coverage by
  // dst's left and right edges, shared by all rows.
  std::vector<BilinearTap> columns(size_t(area.width()));
  std::vector<double> cx(size_t(area.width()));
  for (int x = area.left; x < area.right; ++x) {
    double off = flipX ? d.right - (x + 0.5) : (x + 0.5) - d.left;
    columns[size_t(x - area.left)] = bilinearTap(src.left + off * kx - 0.5, sx0, sx1);
    cx[size_t(x - area.left)] = edgeCoverage(d.left, d.right, x);
  }
  const Surface& surf = scratch_->surface;
  const ClipMask* mask = st.mask.get();
  for (int y = area.top; y < area.bottom; ++y) {
    double off = flipY ? d.bottom - (y + 0.5) : (y + 0.5) - d.top;
    const BilinearTap rows = bilinearTap(src.top + off * ky - 0.5, sy0, sy1);
    const uint32_t* r0 = image.row(rows.first);
    const uint32_t* r1 = image.row(rows.second);
    double cy = edgeCoverage(d.top, d.bottom, y);
    uint32_t* out = surf.at(area.left, y);
    const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
    for (int i = 0; i < area.width(); ++i) {
      uint32_t c = uint32_t(cx[size_t(i)] * cy * double(alpha) + 0.5);
      if (m) c = pixel::div255(c * m[i]);
      if (!c) continue;
      const BilinearTap& t = columns[size_t(i)];
      uint32_t s = pixel::bilinear(r0[t.first], r0[t.second], r1[t.first], r1[t.second], t.weight, rows.weight);
      out[i] = pixel::over(c == 255 ? s : pixel::scale(s, c), out[i]);
    }
  }
}

}  // namespace ve
