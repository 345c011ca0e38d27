#pragma once
// Checks a font file's tables before the TrueType reader is let near them. That reader trusts
// every offset and count it finds, so a damaged file would make it read outside the file,
// recurse without end or (in debug builds) assert. Everything it will read is checked here
// first, with the same reading rules:
//
// - findDamage(): at load, the table directory, the tables every font needs (head, hhea, maxp,
//   hmtx, cmap and its Unicode subtable, loca and glyf, or CFF's indexes and dictionaries).
//   A font with any of them damaged is refused.
// - usableKern() / usableGpos(): optional kerning tables; a damaged one is ignored.
// - glyphOutlineIsReadable(): per glyph, before its outline is read: every byte the outline
//   and its components take lies inside the glyph, components nest at most kMaxComponentDepth
//   deep, at most kMaxComponents and kMaxOutlinePoints in all, so no glyph can take unbounded
//   time. (CFF outlines are programs; FontFace bounds the steps they may run.)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ve::font_tables {

inline constexpr int kMaxComponentDepth = 8;
inline constexpr int kMaxComponents = 512;
// Points of one glyph with all its components: far above any real glyph, small enough that
// drawing it stays quick.
inline constexpr size_t kMaxOutlinePoints = size_t(1) << 17;

struct Span {
  size_t offset = 0;  // 0 when the table is absent
  size_t length = 0;
  bool present() const { return offset != 0; }
};

// The tables of one font, located by findDamage().
struct Layout {
  Span head, hhea, maxp, hmtx, cmap, loca, glyf, cff, kern, gpos;
  int numGlyphs = 0;
  bool longLoca = false;
};

// Why the font cannot be used, or nothing; fills `layout` when it can.
std::optional<std::string> findDamage(const std::vector<uint8_t>& font, Layout& layout);

bool usableKern(const std::vector<uint8_t>& font, const Span& kern);
bool usableGpos(const std::vector<uint8_t>& font, const Span& gpos);

// For TrueType outlines (glyf). A glyph whose outline uses point matching to place a component
// is unreadable too: the reader cannot place it.
bool glyphOutlineIsReadable(const std::vector<uint8_t>& font, const Layout& layout, int glyph);

}  // namespace ve::font_tables
