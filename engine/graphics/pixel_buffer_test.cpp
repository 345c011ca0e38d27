#include "engine/graphics/pixel_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace ve {
namespace pixel_buffer_test {

// A buffer resized again and again (a frame, a view's backdrop) keeps its memory for a somewhat
// smaller size and gives it back for a far smaller one, so one large frame does not stay
// resident for good.
TEST(PixelBuffer, AResizeFarSmallerGivesTheMemoryBack) {
  struct Step {
    int width, height;
    size_t capacity;  // pixels held after it
  };
  const Step steps[] = {
      {8192, 8192, size_t(8192) * 8192},
      {1280, 720, size_t(1280) * 720},      // far smaller: given back
      {1000, 700, size_t(1280) * 720},      // a little smaller: kept
      {1280, 720, size_t(1280) * 720},
      {640, 360, size_t(640) * 360},        // a quarter exactly: given back
      {0, 0, 0},
  };
  PixelBuffer buffer;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    buffer.resize(s.width, s.height);
    EXPECT_EQ(buffer.capacity(), s.capacity);
    EXPECT_EQ(buffer.pixel(s.width - 1, s.height - 1), 0u) << "resized buffers start cleared";
  }
  // Memory a platform view lends takes the place of the buffer's own.
  buffer.resize(640, 360);
  uint32_t lent[4] = {};
  buffer.useMemory(lent, 2, 2);
  EXPECT_EQ(buffer.capacity(), 0u);
}

}  // namespace pixel_buffer_test
}  // namespace ve
