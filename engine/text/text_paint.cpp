// Painting of laid-out paragraphs and icons. Glyphs are rasterized at the canvas's physical
// scale (so text stays crisp at any device pixel ratio), baselines snap to whole device pixels
// and pen positions keep a quarter-pixel precision through the glyph cache's sub-pixel masks.
#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/text/font_collection.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/icon.h"
#include "engine/text/paragraph.h"
#include "engine/text/text_resources.h"

namespace ve {

namespace {

// Beyond this, glyph masks would be larger than any screen; such text is not drawn.
constexpr double kMaxPhysicalFontSize = 2048;

struct DeviceMapping {
  double sx = 0, sy = 0, tx = 0, ty = 0;
  bool valid = false;
};

DeviceMapping deviceMapping(const Canvas& canvas) {
  const Matrix4& m = canvas.transform();
  DeviceMapping d{m(0, 0), m(1, 1), m(0, 3), m(1, 3), false};
  // Only translation and positive scale are ever present; anything else draws nothing rather
  // than mirrored glyphs.
  d.valid = d.sx > 0 && d.sy > 0 && std::isfinite(d.sx) && std::isfinite(d.sy) && std::isfinite(d.tx) &&
            std::isfinite(d.ty);
  return d;
}

// Every glyph is placed through here. A pen outside the clip by more than the glyph could
// reach draws nothing, which also keeps NaN and huge positions away from integer pixels.
void drawGlyph(Canvas& canvas, GlyphCache& cache, const FontFace& face, GlyphId glyph, double pixelSize,
               double deviceX, double baselineY, Color color) {
  const Rect clip = canvas.deviceClipBounds();
  const double reach = 2 * pixelSize + 2;
  if (!(deviceX >= clip.left - reach && deviceX <= clip.right + reach && baselineY >= clip.top - reach &&
        baselineY <= clip.bottom + reach))
    return;
  double whole = std::floor(deviceX);
  int sub = int(std::lround((deviceX - whole) * GlyphCache::kSubpixelSteps));
  if (sub == GlyphCache::kSubpixelSteps) {
    sub = 0;
    whole += 1;
  }
  const GlyphCache::Glyph& g = cache.lookup(face, glyph, pixelSize, sub);
  if (!g.mask.pixels) return;
  canvas.drawMaskDevice(g.mask, int(whole) + g.left, int(baselineY) + g.top, color);
}

}  // namespace

void Paragraph::paint(Canvas& canvas, Offset offset, GlyphCache& cache) const {
  if (lines_.empty() || color_.isTransparent() || !offset.isFinite()) return;
  const DeviceMapping d = deviceMapping(canvas);
  const double pixelSize = fontSize_ * d.sy;
  if (!d.valid || !(pixelSize > 0.5) || pixelSize > kMaxPhysicalFontSize) return;
  const Rect clip = canvas.deviceClipBounds();
  if (clip.isEmpty()) return;

  const FontFace& face = *face_;
  const double em = pixelSize;  // generous ink bounds for culling: one em around the pen

  for (const LineMetrics& line : lines_) {
    const double baseline = std::round(d.ty + d.sy * (offset.dy + line.baseline));
    if (baseline - 1.5 * em > clip.bottom || baseline + em < clip.top) continue;
    const double lineX = offset.dx + line.left;

    auto drawRun = [&](const std::vector<Cluster>& run, const std::vector<double>* positions, size_t from,
                       size_t to, double startX) {
      double pen = startX;
      for (size_t i = from; i < to; ++i) {
        const Cluster& c = run[i];
        const double x = positions ? startX + ((*positions)[i] - (*positions)[from]) : pen;
        pen += c.advance + c.kern;
        if (c.kind != Kind::glyph && c.kind != Kind::hyphen) continue;
        const double deviceX = d.tx + d.sx * (x + c.drawDx);
        if (deviceX > clip.right + 1) break;  // lines run left to right
        if (deviceX + 2 * em < clip.left) continue;
        drawGlyph(canvas, cache, face, c.glyph, pixelSize, deviceX, baseline, color_);
      }
    };
    drawRun(clusters_, &pos_, line.startIndex, line.endIndex, lineX);
    if (line.ellipsized) drawRun(ellipsis_, nullptr, 0, ellipsis_.size(), lineX + span(line.startIndex, line.endIndex));
  }
}

void paintIcon(Canvas& canvas, const IconData& icon, Offset topLeft, double size, Color color, TextResources& text) {
  if (color.isTransparent() || !(size > 0) || !topLeft.isFinite()) return;
  const DeviceMapping d = deviceMapping(canvas);
  const double pixelSize = size * d.sy;
  if (!d.valid || !(pixelSize > 0.5) || pixelSize > kMaxPhysicalFontSize) return;

  auto face = text.fonts.resolve(iconFontFamily(icon.style), 400);
  const GlyphId glyph = face->glyphFor(icon.codePoint);
  // The icon fonts draw each icon on the em square, which sits between the descent line and
  // the ascent line; the square of side `size` is that em square, centred horizontally.
  const FontVMetrics& vm = face->vmetrics();
  const double total = std::max(1, vm.ascent + vm.descent);
  const double baseline = topLeft.dy + size * vm.ascent / total;
  const double x = topLeft.dx + (size - face->advance(glyph) * face->scaleFor(size)) / 2;
  drawGlyph(canvas, text.glyphs, *face, glyph, pixelSize, d.tx + d.sx * x, std::round(d.ty + d.sy * baseline),
            color);
}

void paintIcon(Canvas& canvas, const std::optional<IconData>& icon, Offset topLeft, double size, Color color,
               TextResources& text) {
  if (icon) paintIcon(canvas, *icon, topLeft, size, color, text);
}

}  // namespace ve
