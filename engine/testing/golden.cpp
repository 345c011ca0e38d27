/*
 * Checks a picture against a stored PNG, or writes that PNG when the environment asks for it. The
 * update check comes first, so an update run never reads or compares the old golden. Otherwise the
 * golden is read and compared pixel by pixel, and a failure leaves pictures in the working
 * directory and a message for the test to print.
 */
#include "engine/testing/golden.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/graphics/pixel_ops.h"
#include "engine/graphics/png.h"

namespace ve {

namespace {
bool updateRequested() {
  const char* v = std::getenv("VE_UPDATE_GOLDENS");
  return v && std::string_view(v) == "1";
}

// Takes the largest gap over the four 8-bit channels, not their sum: 0xff336699 against 0xff33669b
// gives 2.
int channelDifference(uint32_t a, uint32_t b) {
  int m = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    m = std::max(m, d);
  }
  return m;
}
}  // namespace

ImageComparison compareImages(const PixelBuffer& actual, const PixelBuffer& expected, int tolerance) {
  ImageComparison result;
  result.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
  // The counts stay 0 here although nothing was compared, so callers must look at sameSize before
  // differingPixels.
  if (!result.sameSize) return result;
  PixelBuffer diff(actual.width(), actual.height());
  for (int y = 0; y < actual.height(); ++y) {
    const uint32_t* a = actual.row(y);
    const uint32_t* e = expected.row(y);
    uint32_t* d = diff.row(y);
    for (int x = 0; x < actual.width(); ++x) {
      int delta = channelDifference(a[x], e[x]);
      // Also records differences within the tolerance, so it can be above 0 when no pixel counts
      // as differing.
      result.maxChannelDifference = std::max(result.maxChannelDifference, delta);
      if (delta > tolerance) {
        ++result.differingPixels;
        d[x] = 0xffff0000u;
      } else {
        // A faded, opaque copy of the golden, so the red marks can be placed in the picture.
        d[x] = pixel::over(pixel::scale(e[x], 64), 0xffffffffu);
      }
    }
  }
  if (result.differingPixels) result.diff = std::move(diff);
  return result;
}

GoldenResult expectMatchesGolden(const PixelBuffer& actual, const std::string& goldenPath, int tolerance) {
  GoldenResult result;
  namespace fs = std::filesystem;
  // Going through u8string makes the path read the bytes as UTF-8 on every platform, instead of in
  // the native narrow encoding.
  const fs::path golden = fs::path(std::u8string(goldenPath.begin(), goldenPath.end()));
  if (updateRequested()) {
    std::error_code ec;
    fs::create_directories(golden.parent_path(), ec);
    if (!writePng(actual, goldenPath)) {
      result.message = "could not write the golden " + goldenPath;
      return result;
    }
    // The comparison keeps its defaults on this path, so sameSize is false even though the result
    // matches.
    result.matches = result.updated = true;
    result.message = "golden written: " + goldenPath;
    return result;
  }
  // Drops folder and extension: goldens/button.png yields button.actual.png and button.diff.png in
  // the working directory.
  const std::string stem = golden.stem().string();
  std::optional<PixelBuffer> expected = readPng(goldenPath);
  if (!expected) {
    (void)writePng(actual, stem + ".actual.png");
    result.message = "no readable golden at " + goldenPath +
                     " (run scripts/update_goldens.sh to create it; the picture is in " + stem + ".actual.png)";
    return result;
  }
  result.comparison = compareImages(actual, *expected, tolerance);
  const ImageComparison& c = result.comparison;
  // Must come before the zero-pixel check below, which a size mismatch would otherwise pass as a
  // match.
  if (!c.sameSize) {
    (void)writePng(actual, stem + ".actual.png");
    result.message = "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                     " differs from the golden's " + std::to_string(expected->width()) + "x" +
                     std::to_string(expected->height()) + " (" + goldenPath + ")";
    return result;
  }
  if (c.differingPixels == 0) {
    result.matches = true;
    return result;
  }
  (void)writePng(actual, stem + ".actual.png");
  (void)writePng(c.diff, stem + ".diff.png");
  result.message = std::to_string(c.differingPixels) + " pixels differ from " + goldenPath + " by more than " +
                   std::to_string(tolerance) + " (largest difference " + std::to_string(c.maxChannelDifference) +
                   "); see " + (fs::current_path() / (stem + ".diff.png")).string() + " and " + stem + ".actual.png";
  return result;
}

}  // namespace ve
