/*
 * Checks that premultiplied pixels come back bit for bit from encoding, both in memory and through
 * a file, and that malformed or empty input yields no result or false.
 */
#include "engine/graphics/png.h"

#include <gtest/gtest.h>

namespace ve {
namespace png_test {

PixelBuffer sample() {
  PixelBuffer b(5, 3);
  b.clear(Color(0xff336699));
  b.row(1)[2] = premultiply(Color(0x80ff0000));
  // At alpha 1 a premultiplied channel can hold only 0 or 1, so the comparison covers
  // premultiplied values, not this straight colour.
  b.row(2)[4] = premultiply(Color(0x01123456));
  b.row(0)[0] = 0;
  return b;
}

TEST(Png, RoundTripKeepsPremultipliedPixelsExactly) {
  PixelBuffer b = sample();
  std::vector<uint8_t> bytes = encodePng(b);
  ASSERT_FALSE(bytes.empty());
  std::optional<PixelBuffer> back = decodePng(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == b);

  const std::string path = "png_test_roundtrip.png";
  ASSERT_TRUE(writePng(b, path));
  std::optional<PixelBuffer> read = readPng(path);
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == b);
}

TEST(Png, UnreadableInputGivesNothing) {
  // Begins like the PNG signature but stops after seven bytes, one short of its eight.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(decodePng(junk, sizeof junk));
  EXPECT_FALSE(decodePng(nullptr, 0));
  EXPECT_FALSE(readPng("no/such/file.png"));
  EXPECT_TRUE(encodePng(PixelBuffer{}).empty());
  EXPECT_FALSE(writePng(PixelBuffer{}, "empty.png"));
}

}  // namespace png_test
}  // namespace ve
