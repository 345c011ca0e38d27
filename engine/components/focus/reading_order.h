#pragma once
// The order in which a reader meets rectangles on a page: rows from top to bottom, and within
// a row from the leading edge (left for left-to-right text, right for right-to-left).
//
// A row starts with the top-most rectangle left (the leading-most among equally high ones);
// every remaining rectangle whose vertical centre lies within that one's top and bottom joins
// the row. So a tall rectangle beside two short ones starts a row of all three when it is
// top-most. Equal rectangles keep their given order.
#include <cstddef>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/paragraph.h"

namespace ve {

// The indices of `rects` in reading order.
std::vector<size_t> readingOrder(const std::vector<Rect>& rects, TextDirection direction);

}  // namespace ve
