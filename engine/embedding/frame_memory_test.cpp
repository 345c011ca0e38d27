// Frame memory for window views, and pixel buffers that borrow it (runs under Wine as well).
#include "engine/embedding/frame_memory.h"

#include <gtest/gtest.h>

#include "engine/graphics/pixel_buffer.h"

namespace ve {
namespace frame_memory_test {

TEST(FrameMemory, GrowsWithSpareCapacityKeepsItsBlockWhenShrinkingAndLendsItToABuffer) {
  FrameMemory memory;
  EXPECT_EQ(memory.data(), nullptr) << "nothing is held before it is asked for";
  uint32_t* first = memory.reserve(1280 * 720);
  ASSERT_NE(first, nullptr);
  EXPECT_GE(memory.capacity(), size_t(1280 * 720) * 5 / 4);
  // A window dragged a little larger, then smaller: the same block, its contents kept.
  first[0] = 0xFF123456;
  EXPECT_EQ(memory.reserve(1300 * 730), first);
  EXPECT_EQ(memory.reserve(800 * 600), first);
  ASSERT_EQ(memory.data(), first);
  EXPECT_EQ(first[0], 0xFF123456u);

  PixelBuffer buffer;
  buffer.useMemory(first, 640, 360);
  EXPECT_EQ(buffer.data(), first);
  EXPECT_EQ(buffer.pixel(0, 0), 0xFF123456u);
  buffer.row(359)[639] = 0xFF00FF00;
  // A copy owns its pixels: it survives the memory and does not write into it.
  PixelBuffer copy = buffer;
  EXPECT_NE(copy.data(), first);
  EXPECT_EQ(copy, buffer);
  copy.row(0)[0] = 0;
  EXPECT_EQ(first[0], 0xFF123456u);
  // Resizing goes back to the buffer's own, cleared memory.
  buffer.resize(2, 2);
  EXPECT_NE(buffer.data(), first);
  EXPECT_EQ(buffer.pixel(1, 1), 0u);

  // Far smaller: a smaller block, so the memory goes back to the system.
  const size_t large = memory.capacity();
  ASSERT_NE(memory.reserve(100 * 100), nullptr);
  EXPECT_LT(memory.capacity(), large / 2);
  memory.release();
  EXPECT_EQ(memory.data(), nullptr);
  EXPECT_EQ(copy.pixel(639, 359), 0xFF00FF00u);
}

TEST(FrameMemory, CapacityPolicy) {
  struct Case {
    size_t pixels, held, expected;
  };
  constexpr size_t page = (size_t(2) << 20) / 4;  // a large page of pixels
  const Case cases[] = {
      {0, 0, 0},
      {1, 0, page},                        // rounded up to a whole large page
      {page, 0, 2 * page},                 // plus a quarter, rounded up
      {4 * page, 0, 5 * page},
      {4 * page, 5 * page, 5 * page},      // fits: kept
      {2 * page, 5 * page, 5 * page},      // smaller, not by four: kept
      {page, 5 * page, 2 * page},          // four times too large: smaller
      {6 * page, 5 * page, 8 * page},      // too small: grows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels << " pixels, " << c.held << " held");
    EXPECT_EQ(frameCapacityFor(c.pixels, c.held), c.expected);
  }
}

TEST(FrameMemory, AffordableFrameSizes) {
  struct Case {
    int width, height;
    FrameSize expected;
  };
  const Case cases[] = {
      {1280, 720, {1280, 720}},
      {7680, 4320, {7680, 4320}},  // a whole 8K screen
      {0, 10, {0, 10}},
      {-5, 10, {0, 10}},
      {40000, 10, {kMaxFrameSide, 10}},
      {23200, 23200, {8192, 8192}},  // 2.15 GB of pixels: the largest square within the limit
      {32767, 8192, {16383, 4096}},  // the same shape, halved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const FrameSize s = affordableFrameSize(c.width, c.height);
    EXPECT_EQ(s, c.expected) << s.width << " x " << s.height;
    EXPECT_LE(size_t(s.width) * size_t(s.height), kMaxFramePixels);
  }
}

}  // namespace frame_memory_test
}  // namespace ve
