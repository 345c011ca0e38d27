/*
 * Peels rows off the set of rectangles until none is left: picks the top-most one, gathers those
 * centred within its height, and sorts that row from the leading edge.
 */
#include "engine/components/focus/reading_order.h"

#include <algorithm>
#include <numeric>

namespace ve {

std::vector<size_t> readingOrder(const std::vector<Rect>& rects, TextDirection direction) {
  const bool ltr = direction == TextDirection::ltr;
  // Negating the right edge makes smaller mean leading in both directions: right edges 10 and 30
  // become -10 and -30, so 30 comes first.
  auto leading = [&](size_t i) { return ltr ? rects[i].left : -rects[i].right; };
  auto before = [&](size_t a, size_t b) {
    if (leading(a) != leading(b)) return leading(a) < leading(b);
    return rects[a].top < rects[b].top;
  };

  std::vector<size_t> left(rects.size());
  std::iota(left.begin(), left.end(), size_t{0});
  std::vector<size_t> order;
  order.reserve(rects.size());
  while (!left.empty()) {
    const size_t first = *std::min_element(left.begin(), left.end(), [&](size_t a, size_t b) {
      if (rects[a].top != rects[b].top) return rects[a].top < rects[b].top;
      return leading(a) < leading(b);
    });
    const double top = rects[first].top, bottom = rects[first].bottom;
    std::vector<size_t> row, rest;
    for (size_t i : left) {
      // The first rectangle joins by index because one of zero height fails centre < bottom;
      // without that the set would not shrink and the loop would not end.
      const double centre = (rects[i].top + rects[i].bottom) / 2;
      (i == first || (centre >= top && centre < bottom) ? row : rest).push_back(i);
    }
    std::stable_sort(row.begin(), row.end(), before);
    order.insert(order.end(), row.begin(), row.end());
    left = std::move(rest);
  }
  return order;
}

}  // namespace ve
