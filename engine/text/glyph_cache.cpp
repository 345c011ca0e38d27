/*
 * Finds or renders the coverage mask of one glyph at a rounded size and sub-pixel step. The list
 * owns the entries in order of use and the map holds iterators into it, so both must change
 * together, with bytes_ kept equal to the sum of their costs.
 */
#include "engine/text/glyph_cache.h"

#include <algorithm>
#include <cmath>

namespace ve {

void GlyphCache::clear() {
  map_.clear();
  lru_.clear();
  bytes_ = 0;
}

const GlyphCache::Glyph& GlyphCache::lookup(const FontFace& face, GlyphId glyph, double pixelSize, int subpixel) {
  // Sizes round to sixteenths: 16.03 px gives 256 steps, the same key as 16 px.
  const double sizeSteps = std::isfinite(pixelSize) ? std::clamp(pixelSize, 0.0, 65535.0) * 16.0 : 0.0;
  const Key key{face.id(), uint32_t(std::lround(sizeSteps)), glyph,
                uint8_t(std::clamp(subpixel, 0, kSubpixelSteps - 1))};
  if (auto it = map_.find(key); it != map_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->glyph;
  }

  GlyphBitmap bitmap =
      face.render(glyph, face.scaleFor(key.size / 16.0), double(key.subpixel) / kSubpixelSteps);
  lru_.push_front(Entry{key, std::move(bitmap.pixels), {}});
  Entry& e = lru_.front();
  e.glyph.left = bitmap.left;
  e.glyph.top = bitmap.top;
  // The mask points into the entry's own vector, which stays put while its list node lives.
  if (!e.pixels.empty()) e.glyph.mask = {bitmap.width, bitmap.height, bitmap.width, e.pixels.data()};
  map_.emplace(key, lru_.begin());
  bytes_ += cost(e);

  // Evict from the cold end, never the glyph just made.
  while (bytes_ > budget_ && lru_.size() > 1) {
    Entry& victim = lru_.back();
    bytes_ -= cost(victim);
    map_.erase(victim.key);
    lru_.pop_back();
  }
  return e.glyph;
}

}  // namespace ve
