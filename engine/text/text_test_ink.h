#pragma once
// Where painting left ink, for the text layer's painting tests.
#include <algorithm>

#include "engine/graphics/pixel_buffer.h"

namespace ve::testing_ink {

// The device-pixel box of every pixel that differs from the background, empty when none.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
  bool empty() const { return count == 0; }
  int height() const { return bottom - top + 1; }
};

inline Ink inkOf(const PixelBuffer& b, Color background) {
  Ink ink;
  const uint32_t bg = premultiply(background);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != bg) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
  return ink;
}

}  // namespace ve::testing_ink
