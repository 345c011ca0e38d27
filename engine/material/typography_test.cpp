/*
 * Checks the text themes through real paragraph layout with the bundled fonts, then the two colour
 * sets on their own, the face chosen for weight 600, and blending between themes.
 */
#include "engine/material/typography.h"

#include <gtest/gtest.h>

#include "engine/text/paragraph.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace typography_test {

// Published line height of each style; a one-line paragraph in the style must be exactly
// this tall, whatever Roboto's own ascent and descent are.
constexpr double kLineHeights[] = {64, 52, 44, 40, 36, 32, 28, 24, 20, 24, 20, 16, 20, 16, 16};
// The heights are matched to styles by index, so they must follow TypeScaleStyle's order; this
// catches only a differing count.
static_assert(std::size(kLineHeights) == kTypeScaleStyleCount);

TEST(Typography, TypeScaleStylesLayOutAtThePublishedLineHeights) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const TextTheme theme = textThemeFor(b, Color(0xff123456));
    for (size_t i = 0; i < kTypeScaleStyleCount; ++i) {
      const TextStyle& style = theme[TypeScaleStyle(i)];
      Paragraph p("Hg", style, {}, {}, testing_fonts::bundled());
      p.layout();
      EXPECT_NEAR(p.height(), kLineHeights[i], 1e-9) << typeScaleStyleName(TypeScaleStyle(i));
      EXPECT_EQ(style.color, Color(0xff123456));
      EXPECT_EQ(style.resolvedFamily(), "Roboto");
    }
  }
}

TEST(Typography, TheTwoSetsGiveFamilyAndColourButNoSize) {
  const Typography t = Typography::material2021();
  for (const TextTheme* set : {&t.black, &t.white}) {
    for (size_t i = 0; i < kTypeScaleStyleCount; ++i) {
      const TextStyle& s = (*set)[TypeScaleStyle(i)];
      EXPECT_EQ(s.fontFamily, "Roboto");
      EXPECT_FALSE(s.fontSize);
      EXPECT_EQ(s.resolvedFontSize(), TextStyle::kDefaultFontSize);
      // Stops the test here if a colour is missing, because colours are dereferenced below.
      ASSERT_TRUE(s.color);
    }
  }
  // Dark text is black at some opacity, white text white; neither is invisible.
  EXPECT_EQ(t.black.bodyMedium.color->argb & 0xffffff, 0u);
  // The mask drops the alpha byte and leaves red, green and blue.
  EXPECT_EQ(t.white.bodyMedium.color->argb & 0xffffff, 0xffffffu);
  EXPECT_GT(t.black.displayLarge.color->alpha(), 0);
}

TEST(Typography, Weight600IsDrawnWithTheBoldFace) {
  auto semi = testing_fonts::bundled().resolve("Roboto", 600);
  auto bold = testing_fonts::bundled().resolve("Roboto", 700);
  // Both must resolve first, or two null results would compare equal.
  ASSERT_TRUE(semi && bold);
  EXPECT_EQ(semi, bold);
}

TEST(Typography, TextThemesBlendStyleByStyle) {
  const TextTheme a = textThemeFor(Brightness::light, Color(0xff000000));
  TextTheme b = textThemeFor(Brightness::dark, Color(0xffffffff));
  b.titleLarge.fontSize = 32;
  b.titleLarge.fontWeight = FontWeight::w700;
  const TextTheme mid = TextTheme::lerp(a, b, 0.5);
  // Halfway from the type scale's 22 to the 32 set above.
  EXPECT_EQ(mid.titleLarge.fontSize, 27.0);
  EXPECT_EQ(mid.titleLarge.fontWeight, FontWeight::w600);  // 400 to 700, rounded to a hundred
  // Halfway from 0 to 255 is 127.5, which rounds up to 0x80 in each channel.
  EXPECT_EQ(mid.bodyMedium.color, Color(0xff808080));
  // The ends must be exact, so that a finished blend equals its target theme.
  EXPECT_EQ(TextTheme::lerp(a, b, 0.0), a);
  EXPECT_EQ(TextTheme::lerp(a, b, 1.0), b);
}

}  // namespace typography_test
}  // namespace ve
