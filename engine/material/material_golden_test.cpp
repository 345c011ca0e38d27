// Pictures of the Material layer's output, light beside (or above) dark for the app's seed:
// the type scale, and a swatch of every colour role. Regenerate on purpose with
// scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look at them before committing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/graphics/canvas.h"
#include "engine/testing/golden.h"
#include "engine/material/dynamic_color/color_space.h"
#include "engine/material/dynamic_color/tonal_spot_scheme.h"
#include "engine/material/typography.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_paint.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace material_golden_test {

constexpr Color kSeed{0xff3d5afe};

void text(Canvas& c, std::string_view s, const TextStyle& style, Offset at) {
  Paragraph p(s, style, {}, {}, testing_fonts::bundled());
  p.layout();
  paintParagraph(c, p, at, testing_fonts::glyphs());
}

std::string label(TypeScaleStyle s, const TextStyle& style) {
  // "titleLarge" as "Title Large".
  std::string name;
  for (char ch : typeScaleStyleName(s)) {
    if (name.empty()) {
      name += char(ch - 'a' + 'A');
    } else {
      if (ch >= 'A' && ch <= 'Z') name += ' ';
      name += ch;
    }
  }
  char figures[32];
  std::snprintf(figures, sizeof figures, " %g/%g", *style.fontSize, *style.fontSize * *style.height);
  return name + figures;
}

// One column of the type scale on the scheme's surface, each style's line box outlined so
// that line heights show.
void typeScale(Canvas& c, const ColorScheme& scheme, Rect area) {
  c.drawRect(area, Paint{scheme.surface});
  const TextTheme theme = textThemeFor(scheme.brightness, scheme.onSurface);
  double y = area.top + 12;
  for (size_t i = 0; i < kTypeScaleStyleCount; ++i) {
    const auto s = TypeScaleStyle(i);
    const TextStyle& style = theme[s];
    const double lineHeight = *style.fontSize * *style.height;
    c.drawRect(Rect::fromLTWH(area.left + 12, y, area.width() - 24, lineHeight),
               Paint{scheme.outlineVariant, PaintStyle::stroke, 1});
    text(c, label(s, style), style, {area.left + 16, y});
    y += lineHeight + 6;
  }
}

// Black or white, whichever reads on `fill` (the tone of the fill decides).
Color inkOn(Color fill) { return dynamic_color::lstarFromColor(fill) > 60 ? Color(0xff000000) : Color(0xffffffff); }

// Every role as a labelled tile, five to a row, on the scheme's surface.
void swatches(Canvas& c, const ColorScheme& scheme, Rect area, const char* title) {
  c.drawRect(area, Paint{scheme.surface});
  text(c, title, TextStyle{.fontSize = 14, .fontWeight = FontWeight::w500, .color = scheme.onSurface},
       {area.left + 12, area.top + 8});
  constexpr double kWidth = 142, kHeight = 40, kGap = 6;
  for (size_t i = 0; i < kColorRoleCount; ++i) {
    const auto role = ColorRole(i);
    const double x = area.left + 12 + double(i % 5) * (kWidth + kGap);
    const double y = area.top + 32 + double(i / 5) * (kHeight + kGap);
    const Rect tile = Rect::fromLTWH(x, y, kWidth, kHeight);
    c.drawRRect(RRect::circular(tile, 6), Paint{scheme[role]});
    c.drawRRect(RRect::circular(tile, 6), Paint{scheme.outline, PaintStyle::stroke, 1});
    const Color ink = inkOn(scheme[role]);
    text(c, colorRoleName(role), TextStyle{.fontSize = 11, .fontWeight = FontWeight::w500, .color = ink},
         {x + 6, y + 4});
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", unsigned(scheme[role].argb & 0xffffff));
    text(c, hex, TextStyle{.fontSize = 11, .color = ink}, {x + 6, y + 21});
  }
}

std::string golden(const char* name) { return std::string(VE_GOLDENS_DIR) + "/" + name; }

TEST(MaterialGolden, TypeScaleLightAndDark) {
  PixelBuffer b(1120, 560);
  Canvas c(b);
  typeScale(c, tonalSpotScheme(kSeed, Brightness::light), Rect::fromLTWH(0, 0, 560, 560));
  typeScale(c, tonalSpotScheme(kSeed, Brightness::dark), Rect::fromLTWH(560, 0, 560, 560));
  const auto r = expectMatchesGolden(b, golden("material_type_scale.png"), 2);
  EXPECT_TRUE(r.matches) << r.message;
}

TEST(MaterialGolden, EveryColourRoleLightAndDark) {
  PixelBuffer b(752, 700);
  Canvas c(b);
  swatches(c, tonalSpotScheme(kSeed, Brightness::light), Rect::fromLTWH(0, 0, 752, 350), "Light, seed 0xFF3D5AFE");
  swatches(c, tonalSpotScheme(kSeed, Brightness::dark), Rect::fromLTWH(0, 350, 752, 350), "Dark, seed 0xFF3D5AFE");
  const auto r = expectMatchesGolden(b, golden("material_swatches.png"), 2);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace material_golden_test
}  // namespace ve
