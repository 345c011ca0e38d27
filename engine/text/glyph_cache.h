#pragma once
// Rasterized glyphs as 8-bit coverage masks, keyed by face, pixel size, glyph and sub-pixel x
// position (kSubpixelSteps positions per pixel), so text placed at fractional x stays evenly
// spaced. The cache holds at most its byte budget of masks and drops the least recently used.
//
// A returned glyph stays valid until the next lookup (which may evict it): draw it at once.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/text/font_face.h"

namespace ve {

class GlyphCache {
 public:
  static constexpr int kSubpixelSteps = 4;
  static constexpr size_t kDefaultBudget = size_t(2) << 20;

  struct Glyph {
    AlphaMask mask;  // empty for glyphs without ink (spaces)
    int left = 0;    // from the pen position to the mask's left column
    int top = 0;     // from the baseline to the mask's top row (negative: above)
  };

  explicit GlyphCache(size_t byteBudget = kDefaultBudget) : budget_(byteBudget) {}

  // `pixelSize` is pixels per em; `subpixel` in [0, kSubpixelSteps).
  const Glyph& lookup(const FontFace& face, GlyphId glyph, double pixelSize, int subpixel);

  size_t bytesUsed() const { return bytes_; }
  size_t entryCount() const { return map_.size(); }
  size_t budget() const { return budget_; }
  void clear();

 private:
  struct Key {
    uint32_t face;
    uint32_t size;  // pixel size in 1/16 px
    uint16_t glyph;
    uint8_t subpixel;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = (uint64_t(k.face) << 40) ^ (uint64_t(k.size) << 18) ^ (uint64_t(k.glyph) << 2) ^ k.subpixel;
      h ^= h >> 29;
      h *= 0xbf58476d1ce4e5b9ull;
      h ^= h >> 32;
      return size_t(h);
    }
  };
  struct Entry {
    Key key;
    std::vector<uint8_t> pixels;
    Glyph glyph;
  };
  static size_t cost(const Entry& e) { return e.pixels.size() + sizeof(Entry) + 32; }

  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> map_;
};

}  // namespace ve
