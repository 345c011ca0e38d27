// A picture of the text layer's output: every Roboto weight, a range of sizes, a wrapped and
// ellipsized paragraph, missing glyphs and icons of both styles, light on dark and dark on
// light. Regenerate on purpose with scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1).
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/canvas.h"
#include "engine/testing/golden.h"
#include "engine/text/icon.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_paint.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace text_golden_test {

void text(Canvas& c, std::string_view s, const TextStyle& style, Offset at, double maxWidth = Paragraph::kUnbounded,
          const ParagraphStyle& ps = {}) {
  Paragraph p(s, style, ps, {}, testing_fonts::bundled());
  // A finite width is passed as the minimum too, so centred lines are placed within the full width
  // and not within the widest line. Unbounded text gets a minimum of 0 and shrinks to its content.
  p.layout(maxWidth, std::isfinite(maxWidth) ? maxWidth : 0);
  paintParagraph(c, p, at, testing_fonts::glyphs());
}

// The layout is fixed and only the three colours vary, so both goldens show the same shapes.
// Coordinates below are logical.
PixelBuffer drawScene(Color background, Color ink, Color accent) {
  // Logical 360 x 300 at a device pixel ratio of 1.5.
  PixelBuffer b(540, 450);
  Canvas c(b);
  c.clear(background);
  c.scale(1.5, 1.5);

  const std::pair<FontWeight, const char*> weights[] = {
      {FontWeight::w100, "Thin 100"},   {FontWeight::w300, "Light 300"}, {FontWeight::w400, "Regular 400"},
      {FontWeight::w500, "Medium 500"}, {FontWeight::w600, "Semi 600"},  {FontWeight::w700, "Bold 700"},
      {FontWeight::w900, "Black 900"}};
  double y = 8;
  for (size_t i = 0; i < std::size(weights); ++i) {
    const double x = i < 4 ? 8 : 188;
    // The first four weights fill the left column, with rows at 8, 30, 52 and 74; the fifth starts
    // the right column at the top again.
    if (i == 4) y = 8;
    text(c, weights[i].second, TextStyle{.fontSize = 16, .fontWeight = weights[i].first, .color = ink}, {x, y});
    y += 22;
  }

  y = 100;
  for (double size : {11.0, 14.0, 16.0, 22.0}) {
    text(c, "Hg 0123456789s AV Ty", TextStyle{.fontSize = size, .color = ink}, {8, y});
    // Each row advances by its own size: 100, 115.4, 135, then 157.4. The fractional positions
    // also exercise baseline snapping.
    y += size * 1.4;
  }

  const ParagraphStyle badge{.maxLines = 3, .ellipsis = "\u2026", .textAlign = TextAlign::center};
  // The card spans x = 8 to 178. Text 146 wide starting at 20 ends at 166, which leaves 12 on
  // either side.
  c.drawRRect(RRect::circular(Rect::fromLTWH(8, 188, 170, 64), 12), Paint{accent});
  text(c,
       "Remote control works on Android phones only: an iPhone does not let any app tap on its screen for "
       "someone else.",
       TextStyle{.fontSize = 13, .fontWeight = FontWeight::w700, .color = background, .letterSpacing = 0.1},
       {20, 194}, 146, badge);
  text(c, "No glyph: \xF0\x9F\x98\x80 \xE6\xBC\xA2 \xFF ok", TextStyle{.fontSize = 14, .color = ink}, {8, 262});

  const char* names[] = {"settings_remote", "phone_android",   "help_outline_rounded", "more_vert",
                         "touch_app_rounded", "pause",         "play_arrow",           "check_rounded"};
  double x = 252;
  y = 100;
  for (size_t i = 0; i < std::size(names); ++i) {
    paintIcon(c, icons::byName(names[i]), {x, y}, 24, i % 2 ? accent : ink, testing_fonts::bundledText());
    // Four icons make a row, at 252, 279, 306 and 333; the last ends at 357, just inside the 360
    // wide scene.
    x += 27;
    if (i % 4 == 3) {
      x = 252;
      y += 36;
    }
  }
  paintIcon(c, icons::byName("settings_remote"), {252, 190}, 16, ink, testing_fonts::bundledText());
  paintIcon(c, icons::byName("help_outline_rounded"), {274, 178}, 40, accent, testing_fonts::bundledText());
  // Size 20.8 becomes 31.2 device pixels, so a fractional physical size is covered beside the
  // whole ones, 24 and 60.
  paintIcon(c, icons::byName("check_rounded"), {320, 188}, 20.8, ink, testing_fonts::bundledText());
  return b;
}

TEST(TextGolden, LightOnDark) {
  // The arguments are background, ink and accent. The badge text is drawn in the background colour
  // over the accent, so that pair has to contrast as well.
  const auto r = expectMatchesGolden(drawScene(Color(0xff1b1b21), Color(0xffe4e1e9), Color(0xffbac3ff)),
                                     std::string(VE_GOLDENS_DIR) + "/text_light_on_dark.png", 2);
  EXPECT_TRUE(r.matches) << r.message;
}

TEST(TextGolden, DarkOnLight) {
  // The dark colour that was the background above serves as the ink here.
  const auto r = expectMatchesGolden(drawScene(Color(0xfffbf8ff), Color(0xff1b1b21), Color(0xff3d5afe)),
                                     std::string(VE_GOLDENS_DIR) + "/text_dark_on_light.png", 2);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace text_golden_test
}  // namespace ve
