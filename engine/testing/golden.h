#pragma once
// Comparing a rendered picture with a reference PNG ("golden") under a per-pixel tolerance.
// Usable from any test: the result says what differed, the test asserts on it.
//
// With the environment variable VE_UPDATE_GOLDENS=1 the comparison writes the picture as the
// new golden instead (scripts/update_goldens.sh runs the tests that way). On a mismatch the
// picture and a diff image are written to the working directory: <name>.actual.png and
// <name>.diff.png, where differing pixels are red over a faded copy of the golden.
#include <string>

#include "engine/graphics/pixel_buffer.h"

namespace ve {

struct ImageComparison {
  bool sameSize = false;
  int differingPixels = 0;       // pixels with a channel further apart than the tolerance
  int maxChannelDifference = 0;  // over all pixels, premultiplied channels
  PixelBuffer diff;              // empty when nothing differs
};

// Compares premultiplied channels; a pixel differs when any channel is more than `tolerance` apart.
ImageComparison compareImages(const PixelBuffer& actual, const PixelBuffer& expected, int tolerance);

struct GoldenResult {
  bool matches = false;
  bool updated = false;  // the golden was (re)written on request
  std::string message;   // what went wrong, for the test's failure output
  ImageComparison comparison;
};

// `goldenPath` is the PNG's full path. `tolerance` is the largest channel difference (0-255)
// a pixel may show and still match.
GoldenResult expectMatchesGolden(const PixelBuffer& actual, const std::string& goldenPath, int tolerance = 0);

}  // namespace ve
