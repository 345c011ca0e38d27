/*
 * Exercises the golden comparison through real PNG files in the working directory, first comparing
 * against a golden it has just written, then in update mode. The sample mixes opaque, translucent
 * and fully clear pixels, so the PNG round trip must preserve premultiplied values too.
 */
#include "engine/testing/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/graphics/png.h"

namespace ve {
namespace golden_test {

PixelBuffer sample() {
  PixelBuffer b(5, 3);
  b.clear(Color(0xff336699));
  b.row(1)[2] = premultiply(Color(0x80ff0000));
  b.row(2)[4] = premultiply(Color(0x01123456));
  b.row(0)[0] = 0;
  return b;
}

TEST(Golden, ComparesWithinToleranceAndWritesADiffOnMismatch) {
  const std::string path = "golden_test_expected.png";
  PixelBuffer expected = sample();
  ASSERT_TRUE(writePng(expected, path));

  PixelBuffer close = expected;
  // The blue byte goes from 0x99 to 0x9b, a difference of exactly 2, which shows that the
  // tolerance is inclusive.
  close.row(0)[1] += 0x00000002;  // blue two steps off
  EXPECT_TRUE(expectMatchesGolden(close, path, 2).matches);

  PixelBuffer wrong = expected;
  // Both pixels were the opaque background: black is off by up to 0x99 (153), and white below by
  // up to 0xcc (204).
  wrong.row(1)[1] = 0xff000000u;
  wrong.row(2)[3] = 0xffffffffu;
  GoldenResult r = expectMatchesGolden(wrong, path, 2);
  EXPECT_FALSE(r.matches);
  EXPECT_EQ(r.comparison.differingPixels, 2);
  EXPECT_NE(r.message.find("2 pixels differ"), std::string::npos) << r.message;
  std::optional<PixelBuffer> diff = readPng("golden_test_expected.diff.png");
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->pixel(1, 1), 0xffff0000u);
  EXPECT_NE(diff->pixel(0, 1), 0xffff0000u);
  EXPECT_TRUE(readPng("golden_test_expected.actual.png"));

  PixelBuffer bigger(6, 3);
  // Even the widest tolerance, 255, doesn't excuse a different size.
  EXPECT_FALSE(expectMatchesGolden(bigger, path, 255).matches);
  GoldenResult missing = expectMatchesGolden(expected, "no_such_golden.png", 0);
  EXPECT_FALSE(missing.matches);
  EXPECT_NE(missing.message.find("update_goldens"), std::string::npos);
}

TEST(Golden, UpdateRequestWritesTheGoldenInstead) {
  const std::string path = "golden_test_dir/updated.png";
  // Starts without the folder, so the update has to create it.
  std::filesystem::remove_all("golden_test_dir");
#ifdef _WIN32
  _putenv_s("VE_UPDATE_GOLDENS", "1");
#else
  setenv("VE_UPDATE_GOLDENS", "1", 1);
#endif
  GoldenResult r = expectMatchesGolden(sample(), path, 0);
#ifdef _WIN32
  // The variable is process-wide: left set, later comparisons in this program would overwrite
  // their goldens. An empty value removes it on Windows.
  _putenv_s("VE_UPDATE_GOLDENS", "");
#else
  unsetenv("VE_UPDATE_GOLDENS");
#endif
  EXPECT_TRUE(r.matches);
  EXPECT_TRUE(r.updated);
  std::optional<PixelBuffer> written = readPng(path);
  ASSERT_TRUE(written);
  EXPECT_TRUE(*written == sample());
}

}  // namespace golden_test
}  // namespace ve
