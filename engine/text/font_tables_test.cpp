#include "engine/text/font_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/font_face.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace {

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
  const fs::path dir = fs::path(::testing::TempDir()) / "ve_damaged_fonts";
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

  // The box of a missing glyph whose advance claims thousands of ems stays as small.
  FontBytes font = original;
  font.put16(font.table("hmtx"), 0xFFFF);
  font.put16(font.table("head") + 18, 16);  // units per em
  const auto face = FontFace::fromBytes(font.b);
  ASSERT_TRUE(face);
  const GlyphBitmap box = face->render(kMissingGlyph, face->scaleFor(kPixelsPerEm), 0);
  EXPECT_LE(box.width, 8 * kPixelsPerEm + 64);
}

}  // namespace
}  // namespace ve
