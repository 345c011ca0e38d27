#pragma once
// One loaded font file: its names, weight, metrics, character map, advances, kerning and glyph
// outlines. Advances and kerning are cached per face in font units, so measuring at any size
// costs a table lookup and a multiply.
//
// A face made by boxFallback() needs no file: it maps every visible character to a missing
// glyph (drawn as a box) and whitespace to an empty one, so text still lays out and paints
// when no fonts could be loaded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ve {

using GlyphId = uint16_t;
inline constexpr GlyphId kMissingGlyph = 0;

// Vertical metrics in font units: ascent above the baseline and descent below it, both >= 0.
struct FontVMetrics {
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

// A glyph's coverage at a given scale, top-left relative to the pen position on the baseline.
struct GlyphBitmap {
  int left = 0;
  int top = 0;  // negative: above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, row-major
};

// What a font file declares about itself, read without loading the whole file.
struct FontDescription {
  std::string family;  // the typographic family, which groups all weights ("Roboto")
  int weight = 400;
  bool italic = false;
};

class FontFace {
 public:
  // Reads just the table directory and the name and OS/2 tables of a font file. Absent when the
  // file cannot be read or is not a TrueType/OpenType font.
  static std::optional<FontDescription> describe(const std::filesystem::path& file);
  // Parses a TrueType/OpenType file. Null when the bytes are not a font we can use (damaged
  // tables included); `why` then says what is wrong with it.
  static std::shared_ptr<FontFace> fromBytes(std::vector<uint8_t> bytes, std::string* why = nullptr);
  static std::shared_ptr<FontFace> boxFallback();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Unique for the process's lifetime, also across reloads; keys the glyph cache.
  uint32_t id() const { return id_; }
  const std::string& family() const { return family_; }
  int weight() const { return weight_; }
  bool italic() const { return italic_; }
  bool isFallback() const { return fallback_; }

  int unitsPerEm() const { return unitsPerEm_; }
  const FontVMetrics& vmetrics() const { return vmetrics_; }
  // Pixels per font unit at `fontSize` pixels per em.
  double scaleFor(double fontSize) const { return fontSize / unitsPerEm_; }

  // kMissingGlyph when the font has no glyph for the character.
  GlyphId glyphFor(char32_t c) const;
  int advance(GlyphId g) const;              // font units
  int kerning(GlyphId left, GlyphId right) const;  // font units, usually <= 0
  bool hasKerning() const { return hasKerning_; }
  // Whether the ten ASCII digits already share one advance; if not, widestDigitAdvance() is
  // what tabular figures use.
  bool digitsAreTabular() const { return digitsTabular_; }
  int widestDigitAdvance() const { return widestDigit_; }

  // Renders a glyph's coverage at `scale` pixels per unit, shifted right by `shiftX` (0..1) of
  // a pixel. The missing glyph and all glyphs of the fallback face render as an outlined box,
  // and so does a glyph whose outline is damaged.
  GlyphBitmap render(GlyphId g, double scale, double shiftX) const;

 private:
  struct Stb;
  FontFace();
  GlyphBitmap renderBox(GlyphId g, double scale, double shiftX) const;
  bool outlineIsReadable(GlyphId g) const;

  uint32_t id_ = 0;
  std::string family_;
  int weight_ = 400;
  bool italic_ = false;
  bool fallback_ = false;
  int unitsPerEm_ = 1000;
  FontVMetrics vmetrics_;
  bool hasKerning_ = false;
  bool digitsTabular_ = true;
  int widestDigit_ = 0;

  std::vector<uint8_t> bytes_;
  std::unique_ptr<Stb> stb_;

  // Lazily filled caches. The dense range covers Latin, punctuation and the icon fonts' private
  // use area is served by the map.
  static constexpr char32_t kDenseRange = 0x2200;
  mutable std::vector<uint16_t> denseGlyphs_;       // glyph + 1, 0 = not looked up yet
  mutable std::unordered_map<char32_t, GlyphId> sparseGlyphs_;
  mutable std::vector<int32_t> advances_;           // INT32_MIN = not looked up yet
  mutable std::unordered_map<uint32_t, int16_t> kerning_;
};

}  // namespace ve
