/*
 * Tests the large-page allocator directly, with sizes around its threshold, then exercises a
 * frame-sized PixelBuffer through copy, resize and comparison.
 */
#include "engine/graphics/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/graphics/pixel_buffer.h"

namespace ve {
namespace large_pages_test {

TEST(LargePages, BlocksOnEitherSideOfTheThresholdHoldTheirBytes) {
  // On Linux, kThreshold - 4 still takes the plain allocator, while the last size, 4206596 bytes,
  // is rounded up to 6 MiB.
  for (size_t bytes : {size_t(64), large_pages::kThreshold - 4, large_pages::kThreshold,
                       large_pages::kThreshold + 3 * 4096 + 4}) {
    auto* p = static_cast<unsigned char*>(large_pages::allocate(bytes));
    ASSERT_NE(p, nullptr);
#if defined(__linux__)
    if (bytes >= large_pages::kThreshold) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (uintptr_t(2) << 20), 0u);
    }
#endif
    std::memset(p, 0xab, bytes);
    EXPECT_EQ(p[0], 0xab);
    EXPECT_EQ(p[bytes - 1], 0xab);
    // The size must match the allocation, since it alone selects free or operator delete.
    large_pages::deallocate(p, bytes);
  }
}

TEST(LargePages, AFrameSizedPixelBufferCopiesResizesAndCompares) {
  PixelBuffer a(1600, 900);  // 5.8 MB: on large pages where the system has them
  a.row(899)[1599] = 0xff123456u;
  PixelBuffer b = a;
  EXPECT_TRUE(a == b);
  // Shrinking and growing back must not bring back the pixel copied from a.
  b.resize(10, 10);
  b.resize(1600, 900);
  EXPECT_EQ(b.pixel(1599, 899), 0u);  // resized buffers start cleared
  EXPECT_FALSE(a == b);
}

}  // namespace large_pages_test
}  // namespace ve
