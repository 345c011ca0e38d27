/*
 * Rounds edges outward: 10.2 to 19.5 becomes 10 to 20.
 */
#include "engine/rendering/repaint/device_pixels.h"

#include <cmath>

namespace ve {

Rect outwardToWholePixels(const Rect& r) {
  return {std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom)};
}

}  // namespace ve
