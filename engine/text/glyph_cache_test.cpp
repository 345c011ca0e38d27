/*
 * Checks the glyph cache with a real font: hits return the stored mask, sub-pixel steps give
 * separate masks, and eviction keeps the byte total within the budget. Masks are compared by
 * pointer, by total coverage or by copied pixels.
 */
#include "engine/text/glyph_cache.h"

#include <gtest/gtest.h>

#include "engine/text/text_test_fonts.h"

namespace ve {
namespace glyph_cache_test {

int inkSum(const GlyphCache::Glyph& g) {
  int sum = 0;
  for (int y = 0; y < g.mask.height; ++y)
    for (int x = 0; x < g.mask.width; ++x) sum += g.mask.pixels[y * g.mask.stride + x];
  return sum;
}

TEST(GlyphCache, SameKeyHitsAndSubpixelPositionsDiffer) {
  auto face = testing_fonts::bundled().resolve("Roboto", 400);
  GlyphCache cache;
  const GlyphId l = face->glyphFor('l');
  const uint8_t* first = cache.lookup(*face, l, 16, 0).mask.pixels;
  ASSERT_NE(first, nullptr);
  // An equal pointer shows a hit, as a second rendering stored beside the first would have its own
  // buffer.
  EXPECT_EQ(cache.lookup(*face, l, 16, 0).mask.pixels, first);
  EXPECT_EQ(cache.entryCount(), 1u);

  // Half a pixel to the right moves the ink without changing its total much.
  auto copy = [](const GlyphCache::Glyph& g) {
    // The pixels are copied out because a returned mask is only promised until the next lookup.
    return std::vector<uint8_t>(g.mask.pixels, g.mask.pixels + size_t(g.mask.height) * size_t(g.mask.stride));
  };
  const auto at0 = copy(cache.lookup(*face, l, 16, 0));
  const int sum0 = inkSum(cache.lookup(*face, l, 16, 0));
  // Step 2 of 4 is half a pixel, a new key, so the entry count rises to two.
  const auto& at2 = cache.lookup(*face, l, 16, 2);
  EXPECT_EQ(cache.entryCount(), 2u);
  EXPECT_NEAR(inkSum(at2), sum0, sum0 * 0.05);
  EXPECT_NE(copy(at2), at0);
  // Spaces have no ink.
  EXPECT_EQ(cache.lookup(*face, face->glyphFor(' '), 16, 0).mask.pixels, nullptr);
}

TEST(GlyphCache, StaysWithinItsBudget) {
  auto face = testing_fonts::bundled().resolve("Roboto", 400);
  GlyphCache cache(20000);
  // 26 letters at 4 steps make 104 different keys, so no lookup in this loop can be a hit.
  for (char c = 'A'; c <= 'Z'; ++c)
    for (int sub = 0; sub < GlyphCache::kSubpixelSteps; ++sub) {
      const auto& g = cache.lookup(*face, face->glyphFor(char32_t(c)), 40, sub);
      EXPECT_GT(g.mask.width, 0) << c;  // the glyph just made is never evicted
      EXPECT_LE(cache.bytesUsed(), cache.budget());
    }
  // Fewer than 104 entries left shows that some were evicted.
  EXPECT_LT(cache.entryCount(), 26u * GlyphCache::kSubpixelSteps);
}

TEST(GlyphCache, MissingGlyphIsAnOutlinedBox) {
  auto face = testing_fonts::bundled().resolve("Roboto", 400);
  GlyphCache cache;
  const auto& box = cache.lookup(*face, kMissingGlyph, 20, 0);
  ASSERT_GT(box.mask.width, 4);
  ASSERT_GT(box.mask.height, 4);
  EXPECT_LT(box.top, 0);  // standing on the baseline
  auto at = [&](int x, int y) { return box.mask.pixels[y * box.mask.stride + x]; };
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(box.mask.width - 1, box.mask.height - 1), 255);
  EXPECT_EQ(at(box.mask.width / 2, box.mask.height / 2), 0);
}

}  // namespace glyph_cache_test
}  // namespace ve
