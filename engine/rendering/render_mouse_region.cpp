#include "engine/rendering/render_mouse_region.h"

namespace ve {

bool RenderMouseRegion::hitTest(HitTestResult& result, Offset position) {
  if (!hasSize() || !size().contains(position)) return false;
  const bool hitChild = hitTestChildren(result, position);
  result.add(*this);
  return hitChild || opaque_;
}

void RenderMouseRegion::handleEvent(const PointerEvent& event, const HitTestEntry&) {
  if (event.phase != PointerPhase::hover || !callbacks_.onHover) return;
  // Copied: the callback may replace this region's callbacks (a rebuild) while it runs.
  auto callback = callbacks_.onHover;
  callback(event);
}

}  // namespace ve
