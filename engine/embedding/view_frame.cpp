/*
 * Tracks whether lent pixels are defined and, on the first present after a resize, clears what was
 * left unpainted.
 */
#include "engine/embedding/view_frame.h"

#include <algorithm>

namespace ve {

void ViewFrame::resize(uint32_t* memory, int width, int height) {
  buffer_.useMemory(memory, width, height);
  defined_ = false;
}

void ViewFrame::presented(int x0, int y0, int x1, int y1) {
  if (defined_) return;
  defined_ = true;
  const int w = buffer_.width();
  if (x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= buffer_.height()) return;
  x0 = std::clamp(x0, 0, w);
  // Never below x0, so both fills stay inside the row: columns 2 to 4 of a 4-wide frame clear only
  // 0 and 1.
  x1 = std::clamp(x1, x0, w);
  for (int y = 0; y < buffer_.height(); ++y) {
    uint32_t* row = buffer_.row(y);
    if (y < y0 || y >= y1) {
      std::fill(row, row + w, 0u);
    } else {
      std::fill(row, row + x0, 0u);
      std::fill(row + x1, row + w, 0u);
    }
  }
}

void ViewFrame::define() {
  if (defined_) return;
  buffer_.clear(Color(0));
  defined_ = true;
}

}  // namespace ve
