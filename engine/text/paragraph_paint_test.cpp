/*
 * Checks painted paragraphs by their pixels: text is laid out, painted into a small bitmap, and
 * the bounds or colours of the resulting ink are compared with values worked out from font units
 * and the device pixel ratio. Most cases go through paintText, which works in logical coordinates
 * on a scaled canvas.
 */
#include "engine/text/paragraph_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/text/paragraph.h"
#include "engine/text/text_test_fonts.h"
#include "engine/text/text_test_ink.h"

namespace ve {
namespace paragraph_paint_test {

using testing_ink::Ink;
using testing_ink::inkOf;

FontCollection& fonts() { return testing_fonts::bundled(); }

// The bitmap covers 200 by 60 logical pixels whatever the ratio, and the canvas is scaled to
// match, so `at` and maxWidth are logical while measured ink is in device pixels.
PixelBuffer paintText(std::string_view text, const TextStyle& style, double dpr, Offset at, double maxWidth = 400,
                      const ParagraphStyle& ps = {}) {
  PixelBuffer b(int(200 * dpr), int(60 * dpr));
  Canvas c(b);
  c.clear(colors::white);
  c.scale(dpr, dpr);
  Paragraph p(text, style, ps, {}, fonts());
  p.layout(maxWidth);
  paintParagraph(c, p, at, testing_fonts::glyphs());
  return b;
}

TEST(ParagraphPaint, GlyphsAreRasterizedAtThePhysicalSize) {
  auto face = fonts().resolve("Roboto", 400);
  // Roboto's capital H is 1456 units tall.
  for (double dpr : {1.0, 1.5, 2.0, 3.0}) {
    const Ink ink = inkOf(paintText("H", TextStyle{.fontSize = 20}, dpr, {4, 4}), colors::white);
    const double expected = 1456.0 / face->unitsPerEm() * 20 * dpr;
    // Antialiasing can spread the top and bottom edges over partly covered rows, hence a tolerance
    // of about one pixel.
    EXPECT_NEAR(ink.height(), expected, 1.01) << "dpr " << dpr;
  }
}

TEST(ParagraphPaint, BaselinesSnapToDevicePixels) {
  const TextStyle style{.fontSize = 15};
  const PixelBuffer whole = paintText("Hint", style, 1.5, {4, 4});
  // The largest shift, 0.9 at a ratio of 1.5, is 1.35 device pixels, so a rounded baseline moves
  // by one or two rows; the smallest, 0.15, moves it by none or one. Trying 0 to 2 rows covers
  // them all.
  for (double dy : {0.1, 0.25, 0.4, 0.55, 0.7, 0.9}) {
    const PixelBuffer shifted = paintText("Hint", style, 1.5, {4, 4 + dy});
    // The same rows, moved by a whole number of device pixels: never resampled vertically.
    bool matched = false;
    for (int rows = 0; rows <= 2 && !matched; ++rows) {
      bool same = true;
      for (int y = 0; y + rows < whole.height() && same; ++y)
        for (int x = 0; x < whole.width() && same; ++x) same = whole.pixel(x, y) == shifted.pixel(x, y + rows);
      matched = same;
    }
    EXPECT_TRUE(matched) << "dy " << dy;
  }
}

TEST(ParagraphPaint, InkHasTheStyleColour) {
  PixelBuffer b(80, 40);
  Canvas c(b);
  c.clear(colors::black);
  Paragraph p("llll", TextStyle{.fontSize = 30, .fontWeight = FontWeight::w900, .color = Color(0xff40c0ff)}, {}, {},
              fonts());
  p.layout();
  paintParagraph(c, p, {2, 2}, testing_fonts::glyphs());
  int full = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.colorAt(x, y) == Color(0xff40c0ff)) ++full;
  EXPECT_GT(full, 40);  // stem interiors are fully covered, so exactly the colour
}

TEST(ParagraphPaint, MissingGlyphsShowBoxesAndClipAndTransparencyDrawNothing) {
  const TextStyle style{.fontSize = 20};
  EXPECT_FALSE(inkOf(paintText("\xF0\x9F\x98\x80\xE6\xBC\xA2", style, 1, {4, 4}), colors::white).empty());
  EXPECT_TRUE(inkOf(paintText("Hidden", TextStyle{.fontSize = 20, .color = Color(0x00000000)}, 1, {4, 4}),
                    colors::white).empty());

  PixelBuffer b(200, 60);
  Canvas c(b);
  c.clear(colors::white);
  // The text starts at x = 4, so its beginning is visible while the rest runs past the clip edge
  // at 30.
  c.clipRect({0, 0, 30, 60});
  Paragraph p("Clipped text that runs on", style, {}, {}, fonts());
  p.layout();
  paintParagraph(c, p, {4, 4}, testing_fonts::glyphs());
  const Ink ink = inkOf(b, colors::white);
  EXPECT_FALSE(ink.empty());
  EXPECT_LT(ink.right, 30);
}

TEST(ParagraphPaint, EllipsizedTextStaysInsideItsWidth) {
  const ParagraphStyle ps{.maxLines = 1, .ellipsis = "\u2026"};
  const Ink ink = inkOf(paintText("A sentence far too long for the width", TextStyle{.fontSize = 14}, 2, {10, 4}, 90, ps),
                        colors::white);
  // Ink is measured at a ratio of 2: the box from 10 to 100 logical pixels becomes 20 to 200, and
  // the right edge may fall short by less than 16 device pixels.
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 2 * (10 + 90));
  EXPECT_GT(ink.right, 2 * (10 + 90) - 16);  // filled up to the end with the ellipsis
}

}  // namespace paragraph_paint_test
}  // namespace ve
