// Reading order of rectangles: rows top to bottom, each row from the leading edge.
#include "engine/components/focus/reading_order.h"

#include <gtest/gtest.h>

namespace ve {
namespace reading_order_test {

// With the default height of 10 the vertical centre is top + 5, which decides row membership in
// the cases below.
Rect at(double left, double top, double width = 10, double height = 10) {
  return Rect::fromLTWH(left, top, width, height);
}

TEST(ReadingOrder, RowsThenLeadingEdge) {
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    TextDirection direction;
    std::vector<size_t> expected;
  };
  // Against a row spanning 0 to 10, a box with top 3 has its centre at 8 and joins, while one with
  // top 6 has it at 11 and waits for the next row. In the tall case the row spans 0 to 40 and
  // takes centres 5 and 25; those two share left 20, so the one with top 0 precedes the one with
  // top 20, giving 2, 1, 0.
  const Case cases[] = {
      {"a 2 x 2 grid given column by column", {at(0, 0), at(0, 20), at(20, 0), at(20, 20)}, TextDirection::ltr,
       {0, 2, 1, 3}},
      {"right to left reads each row from the right", {at(0, 0), at(0, 20), at(20, 0), at(20, 20)},
       TextDirection::rtl, {2, 0, 3, 1}},
      {"a slightly lower box still belongs to the row", {at(30, 3), at(0, 0), at(60, 0)}, TextDirection::ltr,
       {1, 0, 2}},
      {"a box whose centre is below the row starts the next one", {at(30, 6), at(0, 0), at(60, 0)},
       TextDirection::ltr, {1, 2, 0}},
      {"a tall box that starts the row takes the boxes beside it",
       {at(20, 20), at(20, 0), at(0, 0, 10, 40)}, TextDirection::ltr, {2, 1, 0}},
      {"equal boxes keep the given order", {at(0, 0), at(0, 0), at(0, 0)}, TextDirection::ltr, {0, 1, 2}},
      {"nothing to order", {}, TextDirection::ltr, {}},
  };
  for (const Case& c : cases) {
    // Names the failing case, since the cases share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readingOrder(c.rects, c.direction), c.expected);
  }
}

}  // namespace reading_order_test
}  // namespace ve
