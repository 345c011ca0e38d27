#include "engine/graphics/pixel_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/pixel_buffer.h"

namespace ve {
namespace pixel_ops_test {

// Pixels and coverage with every kind of value the blend loops branch on: zero, full, and
// everything between, in runs of varying length.
struct Noise {
  uint32_t state = 2463534242u;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  uint32_t pixel() { return premultiply(Color(next())); }
  uint8_t coverage() {
    const uint32_t r = next() % 8;
    return r < 2 ? 0 : r < 4 ? 255 : uint8_t(next());
  }
};

const uint32_t kColours[] = {premultiply(Color(0xff6750a4)), premultiply(Color(0x80b3261e)),
                             premultiply(Color(0x55000000)), premultiply(Color(0x01ffffff)), 0};

// A run is blended eight, four and one pixel at a time (AVX2 where the processor has it, SSE2,
// plain code); a pixel on its own always takes the plain code. Every length from 1 to 40 puts
// each pixel through each path somewhere, and all must give the bits the plain code gives.
TEST(PixelOps, WideAndNarrowPathsGiveTheSameBits) {
  Noise noise;
  for (uint32_t src : kColours) {
    for (int n = 1; n <= 40; ++n) {
      std::vector<uint32_t> base(static_cast<size_t>(n));
      std::vector<uint8_t> cov(static_cast<size_t>(n));
      for (auto& p : base) p = noise.pixel();
      for (auto& c : cov) c = noise.coverage();

      std::vector<uint32_t> run = base, single = base;
      pixel::blendCoverage(run.data(), n, src, cov.data());
      for (int i = 0; i < n; ++i) pixel::blendCoverage(single.data() + i, 1, src, cov.data() + i);
      ASSERT_EQ(run, single) << "blendCoverage, colour " << std::hex << src << std::dec << ", n " << n;

      for (uint32_t c : {1u, 128u, 254u, 255u}) {
        run = single = base;
        pixel::blendSpan(run.data(), n, src, c);
        for (int i = 0; i < n; ++i) pixel::blendSpan(single.data() + i, 1, src, c);
        ASSERT_EQ(run, single) << "blendSpan, colour " << std::hex << src << std::dec << ", coverage " << c
                               << ", n " << n;
      }

      std::vector<uint8_t> mask(static_cast<size_t>(n)), product(static_cast<size_t>(n));
      for (auto& m : mask) m = noise.coverage();
      const bool any = pixel::multiplyCoverage(cov.data(), mask.data(), product.data(), n);
      bool expectAny = false;
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(product[size_t(i)], pixel::div255(uint32_t(cov[size_t(i)]) * mask[size_t(i)])) << "n " << n;
        expectAny |= product[size_t(i)] != 0;
      }
      EXPECT_EQ(any, expectAny);
    }
  }
}

// Short fills loop, longer ones use the string store, a frame-sized one streams past the
// cache; each must set exactly its pixels, from any alignment.
TEST(PixelOps, FillsSetExactlyTheirPixels) {
  for (size_t n : {size_t(1), size_t(7), size_t(255), size_t(256), size_t(1001), size_t(2) << 20, (size_t(2) << 20) + 5}) {
    for (size_t offset : {size_t(0), size_t(1), size_t(3)}) {
      std::vector<uint32_t> buffer(n + offset + 2, 0x12345678u);
      pixel::fill(buffer.data() + 1 + offset, n, 0xfffef7ffu);
      size_t wrong = 0;
      for (size_t i = 0; i < buffer.size(); ++i) {
        const bool inside = i >= 1 + offset && i < 1 + offset + n;
        wrong += buffer[i] != (inside ? 0xfffef7ffu : 0x12345678u);
      }
      EXPECT_EQ(wrong, 0u) << "n " << n << ", offset " << offset;
    }
  }
}

}  // namespace pixel_ops_test
}  // namespace ve
