#include "engine/graphics/blur.h"

#include <gtest/gtest.h>

#include <numeric>

namespace ve {
namespace blur_test {

// A 120 x 30 image holding a bar with rounded-off ends: columns 12..107 are all alike.
std::vector<uint8_t> bar() {
  std::vector<uint8_t> m(120 * 30, 0);
  for (int y = 10; y < 20; ++y)
    for (int x = 8; x < 112; ++x) {
      bool cornerCut = (x < 12 || x >= 108) && (y == 10 || y == 19);
      m[size_t(y * 120 + x)] = cornerCut ? 90 : 255;
    }
  return m;
}

TEST(GaussianBlur, TheUniformColumnShortcutChangesNothing) {
  for (double sigma : {1.0, 2.5, 6.0, 20.0}) {  // the band fits the cut-out middle, or not
    std::vector<uint8_t> plain = bar(), hinted = bar();
    gaussianBlurA8(plain, 120, 30, sigma, 3.0);
    gaussianBlurA8(hinted, 120, 30, sigma, 3.0, 12, 108);
    EXPECT_EQ(plain, hinted) << sigma;
  }
}

TEST(GaussianBlur, SpreadsCoverageSymmetricallyWithoutLosingMuch) {
  std::vector<uint8_t> m(31 * 31, 0);
  for (int i = 0; i < 31 * 31; ++i) m[size_t(i)] = (i % 31 >= 10 && i % 31 < 21 && i / 31 >= 10 && i / 31 < 21) ? 255 : 0;
  const int before = std::accumulate(m.begin(), m.end(), 0);
  gaussianBlurA8(m, 31, 31, 2.0, 2.0);
  const int after = std::accumulate(m.begin(), m.end(), 0);
  EXPECT_NEAR(after, before, before * 0.01);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 31; ++x) {
      EXPECT_EQ(m[size_t(y * 31 + x)], m[size_t(y * 31 + (30 - x))]) << x << "," << y;
      // Across and down round at different steps: one level apart at most.
      EXPECT_NEAR(m[size_t(y * 31 + x)], m[size_t(x * 31 + y)], 1) << x << "," << y;
    }
  EXPECT_EQ(m[15 * 31 + 15], 255);
  EXPECT_GT(m[15 * 31 + 9], 64);  // a pixel outside the square now holds some
  EXPECT_EQ(blurExtent(0.2), 0);
  EXPECT_GE(blurExtent(2.0), 5);
}

}  // namespace blur_test
}  // namespace ve
