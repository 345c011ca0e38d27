/*
 * Hit tests the child in its own coordinates, the position being shifted by the offset it paints
 * at.
 */
#include "engine/rendering/render_shifted_box.h"

namespace ve {

bool RenderShiftedBox::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child_) return false;
  RenderBox& c = *child_;
  return result.addWithPaintOffset(childOffset(c), position, [&](HitTestResult& r, Offset p) { return c.hitTest(r, p); });
}

}  // namespace ve
