#include "engine/text/icon.h"

#include <gtest/gtest.h>

#include "engine/text/text_test_fonts.h"

namespace ve {
namespace {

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
    ASSERT_TRUE(icon) << c.name;
    EXPECT_EQ(icon->style, c.style) << c.name;
    auto face = fonts.resolve(iconFontFamily(icon->style), 400);
    EXPECT_EQ(face->family(), iconFontFamily(c.style));
    EXPECT_NE(face->glyphFor(icon->codePoint), kMissingGlyph) << c.name;
  }
  // Both styles share the code point; the glyphs differ (the rounded corners).
  EXPECT_EQ(icons::byName("check")->codePoint, icons::byName("check_rounded")->codePoint);
  EXPECT_EQ(icons::byName("pause")->codePoint, 0xE034u);
}

TEST(Icons, UnknownNamesGiveNoIcon) {
  for (const char* name : {"", "_rounded", "no_such_icon", "no_such_icon_rounded", "Pause", "pause_sharp",
                           "pause_rounded_rounded"})
    EXPECT_FALSE(icons::byName(name)) << name;
}

}  // namespace
}  // namespace ve
