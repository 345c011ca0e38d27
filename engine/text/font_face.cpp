#include "engine/text/font_face.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

// The one place the font rasterizer's implementation is compiled.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ve {

struct FontFace::Stb {
  stbtt_fontinfo info{};
};

namespace {

std::atomic<uint32_t> nextFaceId{1};

uint16_t readU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t readU32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// The byte range of a top-level table, or {nullptr, 0} when the font has none (or it lies
// outside the file).
std::pair<const uint8_t*, size_t> findTable(const std::vector<uint8_t>& font, const char tag[4]) {
  if (font.size() < 12) return {nullptr, 0};
  const size_t count = readU16(font.data() + 4);
  for (size_t i = 0; i < count; ++i) {
    const size_t rec = 12 + 16 * i;
    if (rec + 16 > font.size()) break;
    const uint8_t* r = font.data() + rec;
    if (std::equal(tag, tag + 4, r)) {
      const size_t offset = readU32(r + 8), length = readU32(r + 12);
      if (offset > font.size() || length > font.size() - offset) return {nullptr, 0};
      return {font.data() + offset, length};
    }
  }
  return {nullptr, 0};
}

// A Windows-platform Unicode name record, reduced to ASCII (font family names are).
std::string nameString(const stbtt_fontinfo& info, int nameId) {
  int length = 0;
  const char* s = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                          STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, nameId);
  std::string out;
  if (!s) return out;
  for (int i = 0; i + 1 < length; i += 2) {
    const unsigned hi = uint8_t(s[i]), lo = uint8_t(s[i + 1]);
    out.push_back(hi == 0 && lo < 0x80 ? char(lo) : '?');
  }
  return out;
}

bool isInvisibleFormatCharacter(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || c == 0xFE0F ||
         c == 0xFE0E || c == 0x00AD;
}

}  // namespace

FontFace::FontFace() : id_(nextFaceId.fetch_add(1)) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::fromBytes(std::vector<uint8_t> bytes) {
  if (bytes.size() < 12) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset != 0) return nullptr;  // collections are not bundled; anything else is not a font
  // The rasterizer trusts these tables; refuse files that lack any of them. Outlines are
  // either TrueType (glyf + loca) or CFF.
  for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
    if (!findTable(bytes, tag).first) return nullptr;
  }
  const bool trueType = findTable(bytes, "glyf").first && findTable(bytes, "loca").first;
  if (!trueType && !findTable(bytes, "CFF ").first) return nullptr;
  std::shared_ptr<FontFace> face(new FontFace());
  face->bytes_ = std::move(bytes);
  face->stb_ = std::make_unique<Stb>();
  stbtt_fontinfo& info = face->stb_->info;
  if (!stbtt_InitFont(&info, face->bytes_.data(), 0) || info.numGlyphs <= 0) return nullptr;

  auto [head, headLength] = findTable(face->bytes_, "head");
  if (headLength < 54) return nullptr;
  face->unitsPerEm_ = readU16(head + 18);
  if (face->unitsPerEm_ < 16) return nullptr;

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  face->vmetrics_ = {std::max(0, ascent), std::max(0, -descent), std::max(0, lineGap)};

  face->family_ = nameString(info, 16);  // the typographic family groups all weights
  if (face->family_.empty()) face->family_ = nameString(info, 1);
  auto [os2, os2Length] = findTable(face->bytes_, "OS/2");
  if (os2Length >= 64) {
    face->weight_ = std::clamp<int>(readU16(os2 + 4), 1, 1000);
    face->italic_ = (readU16(os2 + 62) & 1) != 0;
  }
  face->hasKerning_ = info.kern != 0 || info.gpos != 0;
  face->advances_.assign(size_t(info.numGlyphs), INT32_MIN);

  int lo = INT_MAX, hi = 0;
  for (char32_t d = '0'; d <= '9'; ++d) {
    const int a = face->advance(face->glyphFor(d));
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  face->digitsTabular_ = lo == hi;
  face->widestDigit_ = hi;
  return face;
}

std::shared_ptr<FontFace> FontFace::boxFallback() {
  std::shared_ptr<FontFace> face(new FontFace());
  face->family_ = "fallback";
  face->fallback_ = true;
  face->unitsPerEm_ = 1000;
  face->vmetrics_ = {800, 200, 0};
  face->widestDigit_ = 600;
  return face;
}

GlyphId FontFace::glyphFor(char32_t c) const {
  if (fallback_) {
    // Glyph 1 is an empty space, 2 an empty zero-width mark, 0 a box.
    if (c == ' ' || c == '\t' || c == 0xA0) return 1;
    if (c < 0x20 || isInvisibleFormatCharacter(c)) return 2;
    return kMissingGlyph;
  }
  if (c < kDenseRange) {
    if (denseGlyphs_.empty()) denseGlyphs_.assign(kDenseRange, 0);
    uint16_t& slot = denseGlyphs_[c];
    if (slot == 0) slot = uint16_t(stbtt_FindGlyphIndex(&stb_->info, int(c)) + 1);
    return GlyphId(slot - 1);
  }
  if (c > 0x10FFFF) return kMissingGlyph;
  auto it = sparseGlyphs_.find(c);
  if (it != sparseGlyphs_.end()) return it->second;
  const GlyphId g = GlyphId(stbtt_FindGlyphIndex(&stb_->info, int(c)));
  sparseGlyphs_.emplace(c, g);
  return g;
}

int FontFace::advance(GlyphId g) const {
  if (fallback_) return g == 0 ? 600 : g == 1 ? 250 : 0;
  if (g >= advances_.size()) return 0;
  int32_t& slot = advances_[g];
  if (slot == INT32_MIN) {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&stb_->info, g, &adv, &lsb);
    slot = adv;
  }
  return slot;
}

int FontFace::kerning(GlyphId left, GlyphId right) const {
  if (!hasKerning_) return 0;
  const uint32_t key = (uint32_t(left) << 16) | right;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  const int k = stbtt_GetGlyphKernAdvance(&stb_->info, left, right);
  kerning_.emplace(key, int16_t(std::clamp(k, -32768, 32767)));
  return k;
}

GlyphBitmap FontFace::render(GlyphId g, double scale, double shiftX) const {
  GlyphBitmap out;
  if (!(scale > 0) || !std::isfinite(scale)) return out;
  if (fallback_ || g == kMissingGlyph) return renderBox(g, scale, shiftX);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const float s = float(scale), shift = float(shiftX);
  stbtt_GetGlyphBitmapBoxSubpixel(&stb_->info, g, s, s, shift, 0.f, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return out;  // an empty glyph such as the space
  out.left = x0;
  out.top = y0;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
  stbtt_MakeGlyphBitmapSubpixel(&stb_->info, out.pixels.data(), out.width, out.height, out.width, s, s, shift,
                                0.f, g);
  return out;
}

// A hollow rectangle the width of the glyph's advance (less a margin) and about the height of
// a capital letter: visibly "something is here that this font cannot show".
GlyphBitmap FontFace::renderBox(GlyphId g, double scale, double shiftX) const {
  GlyphBitmap out;
  const double advancePx = advance(g) * scale;
  const double em = unitsPerEm_ * scale;
  if (advancePx < 2 || em < 2) return out;
  const double margin = advancePx * 0.12;
  out.left = int(std::floor(margin + shiftX));
  out.width = std::max(2, int(std::lround(advancePx - 2 * margin)));
  out.height = std::max(2, int(std::lround(em * 0.7)));
  out.top = -out.height;
  const int stroke = std::max(1, int(std::lround(em / 16)));
  out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const bool edge = x < stroke || y < stroke || x >= out.width - stroke || y >= out.height - stroke;
      if (edge) out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = 255;
    }
  }
  return out;
}

}  // namespace ve
