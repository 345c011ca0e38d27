/*
 * Turns a canvas transform into a scale and offset, and places one cached glyph mask at a
 * fractional pen position. The pen's x is split into a whole pixel and a sub-pixel step: the step
 * picks the mask and the whole pixel places it.
 */
#include "engine/text/glyph_paint.h"

#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/text/glyph_cache.h"

namespace ve {

DeviceMapping deviceMapping(const Canvas& canvas) {
  const Matrix4& m = canvas.transform();
  DeviceMapping d{m(0, 0), m(1, 1), m(0, 3), m(1, 3), false};
  d.valid = d.sx > 0 && d.sy > 0 && std::isfinite(d.sx) && std::isfinite(d.sy) && std::isfinite(d.tx) &&
            std::isfinite(d.ty);
  return d;
}

void drawGlyph(Canvas& canvas, GlyphCache& cache, const FontFace& face, GlyphId glyph, double pixelSize,
               double deviceX, double baselineY, Color color) {
  const Rect clip = canvas.deviceClipBounds();
  const double reach = 2 * pixelSize + 2;
  if (!(deviceX >= clip.left - reach && deviceX <= clip.right + reach && baselineY >= clip.top - reach &&
        baselineY <= clip.bottom + reach))
    return;
  double whole = std::floor(deviceX);
  int sub = int(std::lround((deviceX - whole) * GlyphCache::kSubpixelSteps));
  // A fraction that rounds up to a full pixel carries over: 10.9 gives 0.9 * 4 = 3.6, rounded to
  // 4, so it becomes pixel 11 at step 0.
  if (sub == GlyphCache::kSubpixelSteps) {
    sub = 0;
    whole += 1;
  }
  const GlyphCache::Glyph& g = cache.lookup(face, glyph, pixelSize, sub);
  if (!g.mask.pixels) return;
  canvas.drawMaskDevice(g.mask, int(whole) + g.left, int(baselineY) + g.top, color);
}

}  // namespace ve
