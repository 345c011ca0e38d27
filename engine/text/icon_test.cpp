/*
 * Checks icon lookup and painting against the bundled fonts: names lead to a glyph in the font of
 * their style, bad names lead to no icon, and painted ink stays inside the icon's square. The
 * paint test counts any pixel that differs from the white background as ink.
 */
#include "engine/text/icon.h"

#include <gtest/gtest.h>

#include "engine/graphics/canvas.h"
#include "engine/text/text_test_fonts.h"
#include "engine/text/text_test_ink.h"

namespace ve {
namespace icon_test {

TEST(Icons, NamesResolveToGlyphsOfTheirStylesFont) {
  struct Case {
    const char* name;
    IconStyle style;
  };
  const Case cases[] = {
      {"settings_remote", IconStyle::regular}, {"phone_android", IconStyle::regular},
      {"more_vert", IconStyle::regular},       {"pause", IconStyle::regular},
      {"play_arrow", IconStyle::regular},      {"help_outline_rounded", IconStyle::rounded},
      {"touch_app_rounded", IconStyle::rounded}, {"check_rounded", IconStyle::rounded},
  };
  FontCollection& fonts = testing_fonts::bundled();
  for (const auto& c : cases) {
    const auto icon = icons::byName(c.name);
    // Stops the test here, since the lines below dereference the icon.
    ASSERT_TRUE(icon) << c.name;
    EXPECT_EQ(icon->style, c.style) << c.name;
    auto face = fonts.resolve(iconFontFamily(icon->style), 400);
    EXPECT_EQ(face->family(), iconFontFamily(c.style));
    // A code point the font lacks would come back as the missing glyph, so this checks that table
    // and font agree.
    EXPECT_NE(face->glyphFor(icon->codePoint), kMissingGlyph) << c.name;
  }
  // Both styles share the code point; the glyphs differ (the rounded corners).
  EXPECT_EQ(icons::byName("check")->codePoint, icons::byName("check_rounded")->codePoint);
  EXPECT_EQ(icons::byName("pause")->codePoint, 0xE034u);
}

TEST(Icons, UnknownNamesGiveNoIcon) {
  // Matching is exact and case-sensitive, and only one suffix is removed: "pause_rounded_rounded"
  // is searched as "pause_rounded" in the rounded table.
  for (const char* name : {"", "_rounded", "no_such_icon", "no_such_icon_rounded", "Pause", "pause_sharp",
                           "pause_rounded_rounded"})
    EXPECT_FALSE(icons::byName(name)) << name;
}

TEST(Icons, PaintFillsTheIconSquareAndAnUnknownNameDrawsNothing) {
  for (const char* name : {"settings_remote", "help_outline_rounded", "more_vert", "check_rounded"}) {
    PixelBuffer b(96, 96);
    Canvas c(b);
    c.clear(colors::white);
    // At scale 2 the square from 8 to 32 covers device pixels 16 to 64, the limits tested below.
    c.scale(2, 2);
    paintIcon(c, icons::byName(name), {8, 8}, 24, colors::black, testing_fonts::bundledText());
    const testing_ink::Ink ink = testing_ink::inkOf(b, colors::white);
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
  EXPECT_TRUE(testing_ink::inkOf(b, colors::white).empty());
}

}  // namespace icon_test
}  // namespace ve
