/*
 * Paints text and icons into in-memory pixel buffers and checks where the ink lands. Text tests
 * mostly go through paintText(), which lays out a paragraph and paints it on a white canvas scaled
 * by the device pixel ratio. inkOf() then reduces the buffer to a bounding box and a pixel count.
 * Positions and sizes go in as logical pixels and ink comes back in device pixels, so expected
 * bounds are multiplied by the scale. The font collection and glyph cache are shared by the whole
 * test program.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/text/icon.h"
#include "engine/text/paragraph.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace {

FontCollection& fonts() { return testing_fonts::bundled(); }

// The device-pixel box of every pixel that differs from the background, empty when none.
struct Ink {
  // The box starts inverted, so the first differing pixel sets all four edges. Without ink it
  // stays inverted and height() is hugely negative, so check empty() before trusting the edges.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
  bool empty() const { return count == 0; }
  int height() const { return bottom - top + 1; }
};

Ink inkOf(const PixelBuffer& b, Color background) {
  Ink ink;
  // Buffer pixels are compared in premultiplied form, so the background is converted once before
  // the scan.
  const uint32_t bg = premultiply(background);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != bg) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
  return ink;
}

PixelBuffer paintText(std::string_view text, const TextStyle& style, double dpr, Offset at, double maxWidth = 400,
                      const ParagraphStyle& ps = {}) {
  // The buffer covers 200 by 60 logical pixels, 300 by 90 at a ratio of 1.5. The default maxWidth
  // of 400 is wider than that, so a long line can run past the right edge, where inkOf() cannot
  // see it.
  PixelBuffer b(int(200 * dpr), int(60 * dpr));
  Canvas c(b);
  c.clear(colors::white);
  // From here on coordinates are logical: at a ratio of 1.5 the offset {4, 4} lands on device
  // pixel (6, 6).
  c.scale(dpr, dpr);
  Paragraph p(text, style, ps, {}, fonts());
  p.layout(maxWidth);
  p.paint(c, at, testing_fonts::glyphs());
  return b;
}

TEST(TextPaint, GlyphsAreRasterizedAtThePhysicalSize) {
  auto face = fonts().resolve("Roboto", 400);
  // Roboto's capital H is 1456 units tall.
  for (double dpr : {1.0, 1.5, 2.0, 3.0}) {
    const Ink ink = inkOf(paintText("H", TextStyle{.fontSize = 20}, dpr, {4, 4}), colors::white);
    // With Roboto's 2048 units per em this is about 14.2 device pixels at ratio 1 and 42.7 at
    // ratio 3. Ink counts a partly covered row as a whole one, hence the tolerance of about one
    // pixel.
    const double expected = 1456.0 / face->unitsPerEm() * 20 * dpr;
    EXPECT_NEAR(ink.height(), expected, 1.01) << "dpr " << dpr;
  }
}

TEST(TextPaint, BaselinesSnapToDevicePixels) {
  const TextStyle style{.fontSize = 15};
  // The reference offset of 4 is 6 device pixels at ratio 1.5, already a whole number, so the
  // reference needs no snapping for its origin.
  const PixelBuffer whole = paintText("Hint", style, 1.5, {4, 4});
  for (double dy : {0.1, 0.25, 0.4, 0.55, 0.7, 0.9}) {
    const PixelBuffer shifted = paintText("Hint", style, 1.5, {4, 4 + dy});
    // The same rows, moved by a whole number of device pixels: never resampled vertically.
    bool matched = false;
    // The offsets move the text by 0.15 to 1.35 device pixels, so after rounding a shift of 0, 1
    // or 2 rows covers them.
    for (int rows = 0; rows <= 2 && !matched; ++rows) {
      bool same = true;
      for (int y = 0; y + rows < whole.height() && same; ++y)
        for (int x = 0; x < whole.width() && same; ++x) same = whole.pixel(x, y) == shifted.pixel(x, y + rows);
      matched = same;
    }
    EXPECT_TRUE(matched) << "dy " << dy;
  }
}

TEST(TextPaint, InkHasTheStyleColour) {
  PixelBuffer b(80, 40);
  Canvas c(b);
  c.clear(colors::black);
  // A heavy weight at a large size gives stems wider than a pixel. Thin stems could consist of
  // anti-aliased edges alone, which blend with the black background and never equal the colour.
  Paragraph p("llll", TextStyle{.fontSize = 30, .fontWeight = FontWeight::w900, .color = Color(0xff40c0ff)}, {}, {},
              fonts());
  p.layout();
  p.paint(c, {2, 2}, testing_fonts::glyphs());
  int full = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.colorAt(x, y) == Color(0xff40c0ff)) ++full;
  EXPECT_GT(full, 40);  // stem interiors are fully covered, so exactly the colour
}

TEST(TextPaint, MissingGlyphsShowBoxesAndClipAndTransparencyDrawNothing) {
  const TextStyle style{.fontSize = 20};
  // The bytes are U+1F600 and U+6F22, an emoji and a Han character.
  EXPECT_FALSE(inkOf(paintText("\xF0\x9F\x98\x80\xE6\xBC\xA2", style, 1, {4, 4}), colors::white).empty());
  EXPECT_TRUE(inkOf(paintText("Hidden", TextStyle{.fontSize = 20, .color = Color(0x00000000)}, 1, {4, 4}),
                    colors::white).empty());

  PixelBuffer b(200, 60);
  Canvas c(b);
  c.clear(colors::white);
  // The canvas is unscaled here, so the clip ends at device column 30 and the last column that may
  // hold ink is 29.
  c.clipRect({0, 0, 30, 60});
  Paragraph p("Clipped text that runs on", style, {}, {}, fonts());
  p.layout();
  p.paint(c, {4, 4}, testing_fonts::glyphs());
  const Ink ink = inkOf(b, colors::white);
  EXPECT_FALSE(ink.empty());
  EXPECT_LT(ink.right, 30);
}

TEST(TextPaint, EllipsizedTextStaysInsideItsWidth) {
  const ParagraphStyle ps{.maxLines = 1, .ellipsis = "\u2026"};
  // At ratio 2, an offset of 10 and a width of 90 span device columns 20 to 200. The buffer is 400
  // wide, so ink beyond the width would show up rather than be cut off.
  const Ink ink = inkOf(paintText("A sentence far too long for the width", TextStyle{.fontSize = 14}, 2, {10, 4}, 90, ps),
                        colors::white);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 2 * (10 + 90));
  // The text has to reach within 16 device pixels, or 8 logical ones, of the right limit; cutting
  // it much too early fails here.
  EXPECT_GT(ink.right, 2 * (10 + 90) - 16);  // filled up to the end with the ellipsis
}

TEST(TextPaint, IconsFillTheirSquareAndUnknownNamesDrawNothing) {
  for (const char* name : {"settings_remote", "help_outline_rounded", "more_vert", "check_rounded"}) {
    PixelBuffer b(96, 96);
    Canvas c(b);
    c.clear(colors::white);
    c.scale(2, 2);
    // Scaled by 2, the 24-pixel square at {8, 8} covers device pixels 16 to 63 on both axes. The
    // 96-pixel buffer leaves room around it for stray ink to be noticed.
    paintIcon(c, icons::byName(name), {8, 8}, 24, colors::black, testing_fonts::bundledText());
    const Ink ink = inkOf(b, colors::white);
    // This must come before the bounds: an empty Ink has left and top at 1 << 30 and right and
    // bottom at -1, which would pass all four.
    ASSERT_FALSE(ink.empty()) << name;
    EXPECT_GE(ink.left, 16) << name;
    EXPECT_GE(ink.top, 16) << name;
    EXPECT_LT(ink.right, 64) << name;
    EXPECT_LT(ink.bottom, 64) << name;
  }
  PixelBuffer b(48, 48);
  Canvas c(b);
  c.clear(colors::white);
  paintIcon(c, icons::byName("no_such_icon"), {8, 8}, 24, colors::black, testing_fonts::bundledText());
  EXPECT_TRUE(inkOf(b, colors::white).empty());
}

// Any number a style, a width or a position can hold lays out to finite metrics and paints
// without reaching undefined behaviour (the sanitizer build checks float-to-int conversions).
TEST(TextPaint, NonFiniteAndHugeNumbersLayOutFiniteAndPaintSafely) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double awkward[] = {nan, inf, -inf, 1e300, -1e300, 1e9, -3};
  // Each awkward value gets three styles, one for each numeric field, so a failure points to a
  // single field.
  std::vector<TextStyle> styles(3 * std::size(awkward));
  std::vector<TextScaler> scalers{TextScaler{}};
  for (size_t i = 0; i < std::size(awkward); ++i) {
    const double v = awkward[i];
    // The styles that test spacing and height keep a normal size, because a size of 0 draws
    // nothing and would hide what those fields do.
    styles[3 * i].fontSize = styles[3 * i + 2].fontSize = 14;
    styles[3 * i].letterSpacing = v;
    styles[3 * i + 1].fontSize = v;
    styles[3 * i + 2].height = v;
    scalers.push_back(TextScaler{v});
  }
  const auto icon = icons::byName("settings_remote");
  // The icon is dereferenced in the last loop, so a failed lookup has to end the test here.
  ASSERT_TRUE(icon);
  PixelBuffer b(64, 32);
  Canvas c(b);
  // 21 styles, 8 scalers and 4 widths make 672 paragraphs, each painted at three offsets. The
  // buffer is not cleared or read: only the metrics and surviving the paint calls matter.
  for (const TextStyle& style : styles)
    for (TextScaler scaler : scalers)
      for (double width : {0.0, 30.0, inf, nan}) {
        Paragraph p("Wi-Fi remote control", style, ParagraphStyle{.maxLines = 2, .ellipsis = "\u2026"}, scaler,
                    fonts());
        p.layout(width);
        const std::string where = "letter spacing " + std::to_string(style.letterSpacing.value_or(0)) + ", size " +
                                  std::to_string(style.fontSize.value_or(0)) + ", scaler " +
                                  std::to_string(scaler.factor) + ", width " + std::to_string(width);
        EXPECT_TRUE(std::isfinite(p.width()) && std::isfinite(p.height()) && std::isfinite(p.fontSize())) << where;
        for (const LineMetrics& l : p.lines())
          EXPECT_TRUE(std::isfinite(l.width) && std::isfinite(l.left) && std::isfinite(l.baseline)) << where;
        // The last two offsets are finite but far outside the range of int, so converting them
        // unchecked would be undefined.
        for (Offset at : {Offset(2, 2), Offset(-1e12, 1e12), Offset(1e300, -1e300)}) p.paint(c, at, testing_fonts::glyphs());
      }
  // Each value is tried as x, as y and as the icon's size in turn, with the other arguments
  // ordinary.
  for (double v : awkward) {
    paintIcon(c, *icon, {v, 4}, 24, colors::black, testing_fonts::bundledText());
    paintIcon(c, *icon, {4, v}, 24, colors::black, testing_fonts::bundledText());
    paintIcon(c, *icon, {4, 4}, v, colors::black, testing_fonts::bundledText());
  }
}

}  // namespace
}  // namespace ve
