#include "engine/text/font_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/font_face.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace font_tables_test {

namespace fs = std::filesystem;

// A font file's bytes with the few accessors the damage below needs.
struct FontBytes {
  std::vector<uint8_t> b;

  static FontBytes read(const char* name) {
    std::ifstream in(testing_fonts::dir() / name, std::ios::binary);
    return {std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
  }
  uint32_t u16(size_t at) const { return uint32_t(b[at] << 8 | b[at + 1]); }
  uint32_t u32(size_t at) const { return u16(at) << 16 | u16(at + 2); }
  void put16(size_t at, uint32_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }
  void put32(size_t at, uint32_t v) { put16(at, v >> 16), put16(at + 2, v & 0xFFFF); }
  size_t directoryEntry(const char* tag) const {
    for (size_t i = 0; i < u16(4); ++i)
      if (std::memcmp(b.data() + 12 + 16 * i, tag, 4) == 0) return 12 + 16 * i;
    return 0;
  }
  size_t table(const char* tag) const { return u32(directoryEntry(tag) + 8); }
  // Roboto's glyph index is in the long format.
  size_t glyph(GlyphId g) const { return table("glyf") + u32(table("loca") + 4 * size_t(g)); }
};

// Each damage is refused when the font is loaded, with a reason, rather than read later.
TEST(FontTables, DamagedFontsAreRefusedAtLoadWithAReason) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(FontBytes&)> damage;
  };
  const Case cases[] = {
      {"cut in half", "Roboto-Regular.ttf", [](FontBytes& f) { f.b.resize(f.b.size() / 2); }},
      {"table directory longer than the file", "Roboto-Regular.ttf", [](FontBytes& f) { f.put16(4, 0xFFFF); }},
      {"more long metrics than hmtx holds", "Roboto-Regular.ttf",
       [](FontBytes& f) { f.put16(f.table("hhea") + 34, 0xFFFF); }},
      {"no long metrics", "Roboto-Regular.ttf", [](FontBytes& f) { f.put16(f.table("hhea") + 34, 0); }},
      {"no glyphs", "Roboto-Regular.ttf", [](FontBytes& f) { f.put16(f.table("maxp") + 4, 0); }},
      {"more glyphs than loca indexes", "Roboto-Regular.ttf",
       [](FontBytes& f) { f.put16(f.table("maxp") + 4, 0xFFFF); }},
      {"loca pointing past glyf", "Roboto-Regular.ttf",
       [](FontBytes& f) { f.put32(f.table("loca") + 4 * 10, 0xFFFFFFF0); }},
      {"character map records past the table", "Roboto-Regular.ttf",
       [](FontBytes& f) { f.put16(f.table("cmap") + 2, 0xFFFF); }},
      {"unknown glyph index format", "Roboto-Regular.ttf", [](FontBytes& f) { f.put16(f.table("head") + 50, 7); }},
      {"CFF table cut short", "MaterialIconsRound-Regular.otf",
       [](FontBytes& f) { f.put32(f.directoryEntry("CFF ") + 12, 64); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontBytes font = FontBytes::read(c.file);
    ASSERT_TRUE(FontFace::fromBytes(font.b)) << "the undamaged file must load";
    c.damage(font);
    std::string why;
    EXPECT_EQ(FontFace::fromBytes(font.b, &why), nullptr);
    EXPECT_FALSE(why.empty());
  }
}

TEST(FontTables, ACollectionSaysWhichFileItRefusedAndWhy) {
  // A folder of this run's own: runs in other build trees may be doing the same at once.
  std::string name = "ve_damaged_fonts_";
  name += std::to_string(std::random_device{}());
  const fs::path dir = fs::path(::testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  FontBytes font = FontBytes::read("Roboto-Regular.ttf");
  font.put16(font.table("hhea") + 34, 0xFFFF);
  std::ofstream(dir / "Roboto-Regular.ttf", std::ios::binary)
      .write(reinterpret_cast<const char*>(font.b.data()), std::streamsize(font.b.size()));
  FontCollection fonts;
  ASSERT_EQ(fonts.loadDirectory(dir), 1);  // its names are intact
  testing::internal::CaptureStderr();
  EXPECT_TRUE(fonts.resolve("Roboto", 400)->isFallback());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Roboto-Regular.ttf cannot be used: its horizontal metrics"), std::string::npos) << said;
  fs::remove_all(dir);
}

// Damage inside one glyph leaves the font usable: that glyph draws as the missing-glyph box, at
// once, and never aborts or recurses without end.
TEST(FontTables, ADamagedGlyphDrawsAsABoxAndTheRestOfTheFontStillWorks) {
  const FontBytes original = FontBytes::read("Roboto-Regular.ttf");
  const auto intact = FontFace::fromBytes(original.b);
  ASSERT_TRUE(intact);
  const GlyphId composite = intact->glyphFor(0xC1);  // "Á": "A" and an acute accent
  const GlyphId simple = intact->glyphFor('H');
  ASSERT_LT(int16_t(original.u16(original.glyph(composite))), 0) << "the sample must be a composite glyph";
  const size_t firstComponent = original.glyph(composite) + 10;

  struct Case {
    const char* name;
    GlyphId glyph;
    std::function<void(FontBytes&)> damage;
  };
  const Case cases[] = {
      {"component placed by point matching", composite,
       [&](FontBytes& f) { f.put16(firstComponent, f.u16(firstComponent) & ~2u); }},
      {"component that is the glyph itself", composite, [&](FontBytes& f) { f.put16(firstComponent + 2, composite); }},
      {"more contours than the glyph holds", simple,
       [&](FontBytes& f) { f.put16(f.glyph(simple), 0x7FFF); }},
      {"instructions longer than the glyph", simple,
       [&](FontBytes& f) {
         const size_t g = f.glyph(simple);
         f.put16(g + 10 + 2 * f.u16(g), 0xFFFF);
       }},
      {"a bounding box of the whole coordinate range", simple,
       [&](FontBytes& f) {
         const size_t g = f.glyph(simple);
         f.put16(g + 2, 0x8000), f.put16(g + 4, 0x8000), f.put16(g + 6, 0x7FFF), f.put16(g + 8, 0x7FFF);
       }},
  };
  constexpr double kPixelsPerEm = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontBytes font = original;
    c.damage(font);
    const auto face = FontFace::fromBytes(font.b);
    ASSERT_TRUE(face);
    const double scale = face->scaleFor(kPixelsPerEm);
    const GlyphBitmap damaged = face->render(c.glyph, scale, 0);
    const GlyphBitmap box = face->render(kMissingGlyph, scale, 0);
    EXPECT_EQ(damaged.width, box.width);
    EXPECT_EQ(damaged.height, box.height);
    EXPECT_EQ(damaged.pixels, box.pixels);
    const GlyphBitmap other = face->render(face->glyphFor('e'), scale, 0);
    EXPECT_EQ(other.pixels, intact->render(intact->glyphFor('e'), scale, 0).pixels);
  }

  // The checks leave every real glyph alone: no glyph of the undamaged font draws as the box.
  const double scale = intact->scaleFor(24);
  const GlyphBitmap intactBox = intact->render(kMissingGlyph, scale, 0);
  const int glyphs = int(original.u16(original.table("maxp") + 4));
  int boxes = 0;
  for (int g = 1; g < glyphs; ++g) boxes += intact->render(GlyphId(g), scale, 0).pixels == intactBox.pixels;
  EXPECT_EQ(boxes, 0) << "of " << glyphs << " glyphs";

  // The box of a missing glyph whose advance claims thousands of ems stays as small.
  FontBytes font = original;
  font.put16(font.table("hmtx"), 0xFFFF);
  font.put16(font.table("head") + 18, 16);  // units per em
  const auto face = FontFace::fromBytes(font.b);
  ASSERT_TRUE(face);
  const GlyphBitmap box = face->render(kMissingGlyph, face->scaleFor(kPixelsPerEm), 0);
  EXPECT_LE(box.width, 8 * kPixelsPerEm + 64);
}

// An OpenType font with CFF outlines and two glyphs: an empty missing glyph, and glyph 1 with the
// given charstring and global subroutines.
std::vector<uint8_t> tinyCffFont(const std::vector<std::vector<uint8_t>>& subroutines, const std::vector<uint8_t>& glyph) {
  using Bytes = std::vector<uint8_t>;
  auto u16 = [](Bytes& b, uint32_t v) { b.push_back(uint8_t(v >> 8)), b.push_back(uint8_t(v)); };
  auto u32 = [&](Bytes& b, uint32_t v) { u16(b, v >> 16), u16(b, v & 0xFFFF); };
  auto index = [&](const std::vector<Bytes>& items) {  // offsets of 4 bytes
    Bytes b;
    u16(b, uint32_t(items.size()));
    if (items.empty()) return b;
    b.push_back(4);
    uint32_t at = 1;
    u32(b, at);
    for (const Bytes& item : items) u32(b, at += uint32_t(item.size()));
    for (const Bytes& item : items) b.insert(b.end(), item.begin(), item.end());
    return b;
  };
  // Header, names, top dictionary (the charstrings' offset, 5-byte operand, then its operator),
  // strings, global subroutines, charstrings.
  const Bytes header{1, 0, 4, 1}, names = index({{'A'}}), strings = index({}), subrs = index(subroutines);
  const size_t topSize = index({Bytes(6)}).size();
  const uint32_t charStrings = uint32_t(header.size() + names.size() + topSize + strings.size() + subrs.size());
  Bytes cff = header;
  for (const Bytes& part : {names, index({{29, uint8_t(charStrings >> 24), uint8_t(charStrings >> 16),
                                           uint8_t(charStrings >> 8), uint8_t(charStrings), 17}}),
                            strings, subrs, index({{0x0E}, glyph})})
    cff.insert(cff.end(), part.begin(), part.end());

  Bytes head(54), hhea(36), maxp(6), hmtx, cmap;
  head[18] = 0x04;  // 1024 units per em
  head[51] = 0;     // short glyph index format (unused by CFF)
  hhea[4] = 0x03, hhea[6] = 0xFF, hhea[35] = 1;  // ascent 768, descent -256, one long metric
  hhea[7] = 0x00;
  maxp[5] = 2;                                   // two glyphs
  u16(hmtx, 600), u16(hmtx, 0), u16(hmtx, 0);
  // A Windows Unicode map with the one closing segment every format 4 table has.
  u16(cmap, 0), u16(cmap, 1), u16(cmap, 3), u16(cmap, 1), u32(cmap, 12);
  for (uint32_t v : {4u, 24u, 0u, 2u, 2u, 0u, 0u, 0xFFFFu, 0u, 0xFFFFu, 1u, 0u}) u16(cmap, v);

  const std::pair<const char*, const Bytes*> tables[] = {
      {"CFF ", &cff}, {"cmap", &cmap}, {"head", &head}, {"hhea", &hhea}, {"hmtx", &hmtx}, {"maxp", &maxp}};
  Bytes font;
  u32(font, 0x4F54544F), u16(font, 6), u16(font, 64), u16(font, 2), u16(font, 32);
  uint32_t at = 12 + 16 * 6;
  for (const auto& [tag, table] : tables) {
    font.insert(font.end(), tag, tag + 4);
    u32(font, 0), u32(font, at), u32(font, uint32_t(table->size()));
    at += uint32_t((table->size() + 3) & ~size_t(3));
  }
  for (const auto& [tag, table] : tables) {
    font.insert(font.end(), table->begin(), table->end());
    font.resize((font.size() + 3) & ~size_t(3));
  }
  return font;
}

// CFF outlines are programs whose subroutines may call each other: ten levels of twelve calls
// each would run for billions of steps. Such a glyph draws as the box, at once.
TEST(FontTables, ACffGlyphThatWouldRunForeverDrawsAsABox) {
  // 100 100 rmoveto 200 0 rlineto 0 200 rlineto endchar: a triangle.
  const std::vector<uint8_t> triangle{239, 239, 0x15, 247, 92, 139, 0x05, 139, 247, 92, 0x05, 0x0E};
  const auto plain = FontFace::fromBytes(tinyCffFont({}, triangle));
  ASSERT_TRUE(plain) << "the tiny font itself must load";
  const GlyphBitmap drawn = plain->render(1, plain->scaleFor(64), 0);
  const GlyphBitmap box = plain->render(kMissingGlyph, plain->scaleFor(64), 0);
  ASSERT_GT(drawn.width, 0);
  EXPECT_NE(drawn.pixels, box.pixels) << "the triangle must draw as itself";

  // Subroutine i calls subroutine i + 1 twelve times; the glyph calls subroutine 0. (The
  // operand of a call is the index less 107, which encodes as the byte index + 32.)
  std::vector<std::vector<uint8_t>> subroutines(10);
  for (size_t i = 0; i < subroutines.size(); ++i) {
    if (i + 1 < subroutines.size())
      for (int k = 0; k < 12; ++k) subroutines[i].insert(subroutines[i].end(), {uint8_t(i + 1 + 32), 0x1D});
    subroutines[i].push_back(0x0B);  // return
  }
  std::vector<uint8_t> glyph = triangle;
  glyph.insert(glyph.begin(), {32, 0x1D});
  const auto endless = FontFace::fromBytes(tinyCffFont(subroutines, glyph));
  ASSERT_TRUE(endless);
  const GlyphBitmap result = endless->render(1, endless->scaleFor(64), 0);
  EXPECT_EQ(result.pixels, endless->render(kMissingGlyph, endless->scaleFor(64), 0).pixels);

  // The limit leaves every real glyph alone: no icon of the bundled CFF font draws as the box.
  const FontBytes rounded = FontBytes::read("MaterialIconsRound-Regular.otf");
  const auto icons = FontFace::fromBytes(rounded.b);
  ASSERT_TRUE(icons);
  const double scale = icons->scaleFor(24);
  const GlyphBitmap iconBox = icons->render(kMissingGlyph, scale, 0);
  const int glyphs = int(rounded.u16(rounded.table("maxp") + 4));
  int boxes = 0;
  for (int g = 1; g < glyphs; ++g) boxes += icons->render(GlyphId(g), scale, 0).pixels == iconBox.pixels;
  EXPECT_EQ(boxes, 0) << "of " << glyphs << " glyphs";
}

}  // namespace font_tables_test
}  // namespace ve
