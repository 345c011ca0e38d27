// A view's frame over lent memory: never cleared when the engine paints it whole, cleared where
// it did not when it painted less, or when it must be shown before any paint.
#include "engine/embedding/view_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ve {
namespace view_frame_test {

constexpr uint32_t kStale = 0xFFABCDEF;   // what the memory held before
constexpr uint32_t kPainted = 0xFF102030;

TEST(ViewFrame, UndefinedPixelsAreClearedOnlyWhereNoPaintCoveredThem) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // what the engine painted and presented
    bool define;         // shown without a paint instead
    int cleared;         // pixels of the 4 x 3 frame cleared to 0
  };
  const Case cases[] = {
      {"whole frame: nothing cleared", 0, 0, 4, 3, false, 0},
      {"beyond the frame counts as whole", -2, -2, 9, 9, false, 0},
      {"one row painted", 0, 1, 4, 2, false, 8},
      {"a 2 x 2 corner painted", 2, 1, 4, 3, false, 8},
      {"shown before any paint", 0, 0, 0, 0, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> memory(12, kStale);
    ViewFrame frame;
    frame.resize(memory.data(), 4, 3);
    EXPECT_FALSE(frame.isDefined());
    if (c.define) {
      frame.define();
    } else {
      for (int y = std::max(c.y0, 0); y < std::min(c.y1, 3); ++y) {
        for (int x = std::max(c.x0, 0); x < std::min(c.x1, 4); ++x) memory[size_t(y * 4 + x)] = kPainted;
      }
      frame.presented(c.x0, c.y0, c.x1, c.y1);
    }
    EXPECT_TRUE(frame.isDefined());
    EXPECT_EQ(std::count(memory.begin(), memory.end(), 0u), c.cleared);
    EXPECT_EQ(std::count(memory.begin(), memory.end(), kStale), 0) << "no stale pixel is left to be shown";
    // Once defined, later partial frames touch nothing else.
    memory[0] = kPainted;
    frame.presented(1, 1, 2, 2);
    frame.define();
    EXPECT_EQ(memory[0], kPainted);
  }
}

}  // namespace view_frame_test
}  // namespace ve
