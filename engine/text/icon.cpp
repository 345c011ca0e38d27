/*
 * Maps icon names to code points and paints an icon as a single glyph of the font for its style. A
 * name's suffix picks the table to search, and the resulting style later picks the font family, so
 * code point and style have to travel together.
 */
#include "engine/text/icon.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/canvas.h"
#include "engine/text/font_collection.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/glyph_paint.h"
#include "engine/text/text_resources.h"
#include "engine/text/icon_table.h"

namespace ve {

namespace {

// Binary search, so the table must be sorted by name in the same order as string_view's operator<.
// The lower bound may be a neighbouring name, hence the equality test after it.
std::optional<uint32_t> find(std::span<const IconEntry> table, std::string_view name) {
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const IconEntry& e, std::string_view n) { return e.name < n; });
  if (it == table.end() || it->name != name) return std::nullopt;
  return it->codePoint;
}

}  // namespace

std::optional<IconData> icons::byName(std::string_view name) {
  constexpr std::string_view kRoundedSuffix = "_rounded";
  // The name must be longer than the suffix, so "_rounded" alone is looked up as a regular name.
  if (name.size() > kRoundedSuffix.size() && name.ends_with(kRoundedSuffix)) {
    const auto base = name.substr(0, name.size() - kRoundedSuffix.size());
    if (auto cp = find(icon_tables::rounded(), base)) return IconData{*cp, IconStyle::rounded};
    return std::nullopt;
  }
  if (auto cp = find(icon_tables::regular(), name)) return IconData{*cp, IconStyle::regular};
  return std::nullopt;
}

std::string_view iconFontFamily(IconStyle style) {
  return style == IconStyle::rounded ? kRoundedIconFontFamily : kIconFontFamily;
}

void paintIcon(Canvas& canvas, const IconData& icon, Offset topLeft, double size, Color color, TextResources& text) {
  // Written as !(size > 0) so that a NaN size is turned away as well.
  if (color.isTransparent() || !(size > 0) || !topLeft.isFinite()) return;
  const DeviceMapping d = deviceMapping(canvas);
  const double pixelSize = size * d.sy;
  if (!d.valid || !(pixelSize > 0.5) || pixelSize > kMaxPhysicalFontSize) return;

  auto face = text.fonts.resolve(iconFontFamily(icon.style), 400);
  const GlyphId glyph = face->glyphFor(icon.codePoint);
  // The icon fonts draw each icon on the em square, which sits between the descent line and
  // the ascent line; the square of side `size` is that em square, centred horizontally.
  const FontVMetrics& vm = face->vmetrics();
  // At least 1, so that a face with zero ascent and descent does not divide by zero.
  const double total = std::max(1, vm.ascent + vm.descent);
  // With ascent 900, descent 100 and size 24, the baseline lies 24 * 900 / 1000 = 21.6 below the
  // top.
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
