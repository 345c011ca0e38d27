/*
 * Draws a laid-out paragraph line by line: the canvas transform yields the physical font size and
 * a rounded device baseline per line, and the paragraph's glyph visitor then hands pen positions
 * to drawGlyph, which fetches masks through the cache. A paragraph with no lines draws nothing, so
 * layout has to come first.
 */
#include "engine/text/paragraph_paint.h"

#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/glyph_paint.h"
#include "engine/text/paragraph.h"

namespace ve {

void paintParagraph(Canvas& canvas, const Paragraph& paragraph, Offset offset, GlyphCache& cache) {
  const Color color = paragraph.color();
  if (paragraph.lines().empty() || color.isTransparent() || !offset.isFinite()) return;
  const DeviceMapping d = deviceMapping(canvas);
  const double pixelSize = paragraph.fontSize() * d.sy;
  // Written as a negated comparison so that a NaN size is rejected as well.
  if (!d.valid || !(pixelSize > 0.5) || pixelSize > kMaxPhysicalFontSize) return;
  const Rect clip = canvas.deviceClipBounds();
  if (clip.isEmpty()) return;

  const FontFace& face = paragraph.face();
  const double em = pixelSize;  // generous ink bounds for culling: one em around the pen

  for (const LineMetrics& line : paragraph.lines()) {
    const double baseline = std::round(d.ty + d.sy * (offset.dy + line.baseline));
    if (baseline - 1.5 * em > clip.bottom || baseline + em < clip.top) continue;
    paragraph.visitGlyphs(line, offset.dx, [&](GlyphId glyph, double x) {
      const double deviceX = d.tx + d.sx * x;
      if (deviceX > clip.right + 1) return false;  // lines run left to right
      if (deviceX + 2 * em < clip.left) return true;
      drawGlyph(canvas, cache, face, glyph, pixelSize, deviceX, baseline, color);
      return true;
    });
  }
}

}  // namespace ve
