#include "engine/text/font_face.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>
#include <cmath>

#include "engine/text/font_tables.h"

namespace ve {
namespace {
// The reader's assertions fire on input it cannot handle; they must not end the process. A
// complaint while reading a glyph makes that glyph draw as the missing-glyph box instead.
thread_local bool fontReaderComplained = false;
}  // namespace
}  // namespace ve
#define STBTT_assert(x) ((x) ? (void)0 : (void)(::ve::fontReaderComplained = true))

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
  font_tables::Layout layout;
  std::vector<uint8_t> glyphReadable;  // per glyph: 0 not checked yet, 1 readable, 2 not
};

namespace {

std::atomic<uint32_t> nextFaceId{1};

uint16_t readU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t readU32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// The byte range of a top-level table, or {nullptr, 0} when the font has none (or it lies
// outside the file).
std::pair<const uint8_t*, size_t> findTableBytes(const std::vector<uint8_t>& font, const char tag[4]) {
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

// The family (name 16, else name 1) from a name table, Windows platform, Unicode, US English.
std::string familyFromNameTable(const uint8_t* t, size_t length) {
  if (length < 6) return {};
  const size_t count = readU16(t + 2), stringsOffset = readU16(t + 4);
  std::string byId[2];
  for (size_t i = 0; i < count && 6 + 12 * (i + 1) <= length; ++i) {
    const uint8_t* r = t + 6 + 12 * i;
    const int platform = readU16(r), encoding = readU16(r + 2), language = readU16(r + 4), id = readU16(r + 6);
    const size_t len = readU16(r + 8), off = readU16(r + 10);
    if (platform != 3 || encoding != 1 || language != 0x409 || (id != 1 && id != 16)) continue;
    if (stringsOffset + off + len > length) continue;
    std::string s;
    for (size_t k = 0; k + 1 < len; k += 2) {
      const uint8_t hi = t[stringsOffset + off + k], lo = t[stringsOffset + off + k + 1];
      s.push_back(hi == 0 && lo < 0x80 ? char(lo) : '?');
    }
    byId[id == 16 ? 0 : 1] = s;
  }
  return byId[0].empty() ? byId[1] : byId[0];
}

bool isInvisibleFormatCharacter(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || c == 0xFE0F ||
         c == 0xFE0E || c == 0x00AD;
}

// Whether a CFF glyph's charstring ends within `budget` steps. It runs the reader's own
// interpreter loop with the drawing left out (the same stack, hint masks, subroutine calls and
// error exits), so it takes exactly the path the reader will: nested subroutines may otherwise
// call each other into billions of steps.
bool charstringEndsWithin(const stbtt_fontinfo& info, int glyph, long budget) {
  int inHeader = 1, maskbits = 0, height = 0, sp = 0;
  bool haveSubrs = false;
  float s[48];
  stbtt__buf stack[10], subrs = info.subrs;
  stbtt__buf b = stbtt__cff_index_get(info.charstrings, glyph);
  while (b.cursor < b.size) {
    if (--budget < 0) return false;
    bool clear = true;
    const int b0 = stbtt__buf_get8(&b);
    switch (b0) {
      case 0x13:
      case 0x14:
        if (inHeader) maskbits += sp / 2;
        inHeader = 0;
        stbtt__buf_skip(&b, (maskbits + 7) / 8);
        break;
      case 0x01: case 0x03: case 0x12: case 0x17: maskbits += sp / 2; break;
      case 0x15: inHeader = 0; if (sp < 2) return true; break;
      case 0x04: case 0x16: inHeader = 0; if (sp < 1) return true; break;
      case 0x05: if (sp < 2) return true; break;
      case 0x06: case 0x07: if (sp < 1) return true; break;
      case 0x1E: case 0x1F: case 0x1A: case 0x1B: if (sp < 4) return true; break;
      case 0x08: if (sp < 6) return true; break;
      case 0x18: {
        if (sp < 8) return true;
        int i = 0;
        while (i + 5 < sp - 2) i += 6;
        if (i + 1 >= sp) return true;
        break;
      }
      case 0x19: {
        if (sp < 8) return true;
        int i = 0;
        while (i + 1 < sp - 6) i += 2;
        if (i + 5 >= sp) return true;
        break;
      }
      case 0x0A:
        if (!haveSubrs) {
          if (info.fdselect.size) subrs = stbtt__cid_get_glyph_subrs(&info, glyph);
          haveSubrs = true;
        }
        [[fallthrough]];
      case 0x1D: {
        if (sp < 1) return true;
        const int v = int(s[--sp]);
        if (height >= 10) return true;
        stack[height++] = b;
        b = stbtt__get_subr(b0 == 0x0A ? subrs : info.gsubrs, v);
        if (b.size == 0) return true;
        b.cursor = 0;
        clear = false;
        break;
      }
      case 0x0B:
        if (height <= 0) return true;
        b = stack[--height];
        clear = false;
        break;
      case 0x0E: return true;
      case 0x0C: {
        const int b1 = stbtt__buf_get8(&b);
        const int needs = b1 == 0x22 ? 7 : b1 == 0x23 ? 13 : b1 == 0x24 ? 9 : b1 == 0x25 ? 11 : -1;
        if (needs < 0 || sp < needs) return true;
        break;
      }
      default: {
        if (b0 != 255 && b0 != 28 && b0 < 32) return true;
        float f;
        if (b0 == 255) {
          f = float(stbtt_int32(stbtt__buf_get32(&b))) / 0x10000;
        } else {
          stbtt__buf_skip(&b, -1);
          f = float(stbtt_int16(stbtt__cff_int(&b)));
        }
        if (sp >= 48) return true;
        s[sp++] = f;
        clear = false;
        break;
      }
    }
    if (clear) sp = 0;
  }
  return true;
}

}  // namespace

std::optional<FontDescription> FontFace::describe(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  auto readAt = [&](size_t offset, size_t length) -> std::vector<uint8_t> {
    std::vector<uint8_t> buf(length);
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(buf.data()), std::streamsize(length));
    if (!in || in.gcount() != std::streamsize(length)) return {};
    return buf;
  };
  std::vector<uint8_t> header = readAt(0, 12);
  if (header.empty()) return std::nullopt;
  const uint32_t version = readU32(header.data());
  if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */)
    return std::nullopt;
  const size_t count = readU16(header.data() + 4);
  std::vector<uint8_t> dir = readAt(12, 16 * count);
  if (dir.empty()) return std::nullopt;

  FontDescription d;
  bool haveName = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = dir.data() + 16 * i;
    const size_t offset = readU32(r + 8), length = readU32(r + 12);
    if (std::equal(r, r + 4, "name") && length < (1u << 20)) {
      std::vector<uint8_t> t = readAt(offset, length);
      d.family = familyFromNameTable(t.data(), t.size());
      haveName = !d.family.empty();
    } else if (std::equal(r, r + 4, "OS/2") && length >= 64) {
      std::vector<uint8_t> t = readAt(offset, 64);
      if (t.empty()) return std::nullopt;
      d.weight = std::clamp<int>(readU16(t.data() + 4), 1, 1000);
      d.italic = (readU16(t.data() + 62) & 1) != 0;
    }
  }
  if (!haveName) return std::nullopt;
  return d;
}

FontFace::FontFace() : id_(nextFaceId.fetch_add(1)) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::fromBytes(std::vector<uint8_t> bytes, std::string* why) {
  auto refuse = [&](std::string reason) -> std::shared_ptr<FontFace> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (bytes.size() < 12) return refuse("it is too short to be a font");
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  // Collections are not bundled; anything else is not a font.
  if (offset != 0) return refuse("it is not a TrueType or OpenType font");
  font_tables::Layout layout;
  if (auto damage = font_tables::findDamage(bytes, layout)) return refuse(*damage);
  std::shared_ptr<FontFace> face(new FontFace());
  face->bytes_ = std::move(bytes);
  face->stb_ = std::make_unique<Stb>();
  face->stb_->layout = layout;
  stbtt_fontinfo& info = face->stb_->info;
  if (!stbtt_InitFont(&info, face->bytes_.data(), 0) || info.numGlyphs <= 0)
    return refuse("the TrueType reader cannot read it");
  if (layout.cff.present()) {
    // The reader sizes the CFF data generously; from here on it reads no further than the table.
    const uint8_t* cffEnd = face->bytes_.data() + layout.cff.offset + layout.cff.length;
    info.cff.size = int(layout.cff.length);
    // The font selector is sized up to the end of that generous range: it ends with the table.
    if (info.fdselect.size > 0 && info.fdselect.data >= info.cff.data && info.fdselect.data < cffEnd)
      info.fdselect.size = std::min(info.fdselect.size, int(cffEnd - info.fdselect.data));
    for (const stbtt__buf* b : {&info.charstrings, &info.gsubrs, &info.subrs, &info.fontdicts, &info.fdselect})
      if (b->size > 0 && (b->data < info.cff.data || b->data + b->size > cffEnd))
        return refuse("its CFF outlines point outside their table");
  }
  if (!font_tables::usableKern(face->bytes_, layout.kern)) info.kern = 0;
  if (!font_tables::usableGpos(face->bytes_, layout.gpos)) info.gpos = 0;
  face->stb_->glyphReadable.assign(size_t(info.numGlyphs), 0);

  auto [head, headLength] = findTableBytes(face->bytes_, "head");
  if (headLength < 54) return refuse("its head table is too short");
  face->unitsPerEm_ = readU16(head + 18);
  if (face->unitsPerEm_ < 16) return refuse("its units per em are fewer than 16");

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  face->vmetrics_ = {std::max(0, ascent), std::max(0, -descent), std::max(0, lineGap)};

  auto [name, nameLength] = findTableBytes(face->bytes_, "name");
  if (name) face->family_ = familyFromNameTable(name, nameLength);
  auto [os2, os2Length] = findTableBytes(face->bytes_, "OS/2");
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
  if (!outlineIsReadable(g)) return renderBox(kMissingGlyph, scale, shiftX);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const float s = float(scale), shift = float(shiftX);
  fontReaderComplained = false;
  stbtt_GetGlyphBitmapBoxSubpixel(&stb_->info, g, s, s, shift, 0.f, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return out;  // an empty glyph such as the space
  // A damaged glyph can claim any box; one far larger than its em is not drawn (the
  // rasterizer's time and memory grow with the box).
  const double limit = 8 * unitsPerEm_ * scale + 64;
  if (fontReaderComplained || double(x1) - x0 > limit || double(y1) - y0 > limit) {
    stb_->glyphReadable[g] = 2;
    return renderBox(kMissingGlyph, scale, shiftX);
  }
  out.left = x0;
  out.top = y0;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
  stbtt_MakeGlyphBitmapSubpixel(&stb_->info, out.pixels.data(), out.width, out.height, out.width, s, s, shift,
                                0.f, g);
  if (fontReaderComplained) {
    stb_->glyphReadable[g] = 2;
    return renderBox(kMissingGlyph, scale, shiftX);
  }
  return out;
}

bool FontFace::outlineIsReadable(GlyphId g) const {
  if (g >= stb_->glyphReadable.size()) return false;
  uint8_t& state = stb_->glyphReadable[g];
  if (state == 0) {
    // A real glyph runs a few hundred charstring steps; this leaves room for any of them.
    constexpr long kCharstringSteps = 20000;
    const bool readable = stb_->layout.cff.present()
                              ? charstringEndsWithin(stb_->info, g, kCharstringSteps)
                              : font_tables::glyphOutlineIsReadable(bytes_, stb_->layout, g);
    state = readable ? 1 : 2;
  }
  return state == 1;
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
  // A damaged advance can be thousands of ems: the box stays within the limit glyphs have.
  const double widest = 8 * em + 64;
  out.width = std::max(2, int(std::lround(std::min(advancePx - 2 * margin, widest))));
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
