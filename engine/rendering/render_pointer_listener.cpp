#include "engine/rendering/render_pointer_listener.h"

namespace ve {

bool RenderPointerListener::hitTest(HitTestResult& result, Offset position) {
  if (!hasSize() || !size().contains(position)) return false;
  bool hitChild = hitTestChildren(result, position);
  if (hitChild || hitTestSelf(position)) result.add(*this);
  // A translucent listener is on the path but lets the boxes behind it be hit as well.
  return hitChild || behavior_ == HitTestBehavior::opaque;
}

void RenderPointerListener::handleEvent(const PointerEvent& event, const HitTestEntry&) {
  const PointerCallbacks::Callback* cb = nullptr;
  switch (event.phase) {
    case PointerPhase::down: cb = &callbacks_.onDown; break;
    case PointerPhase::move: cb = &callbacks_.onMove; break;
    case PointerPhase::up: cb = &callbacks_.onUp; break;
    case PointerPhase::cancel: cb = &callbacks_.onCancel; break;
    case PointerPhase::hover: cb = &callbacks_.onHover; break;
    case PointerPhase::scroll: cb = &callbacks_.onScroll; break;
    case PointerPhase::add:
    case PointerPhase::remove: break;
  }
  if (cb && *cb) {
    // Copied: the callback may replace this listener's callbacks (a rebuild) while it runs.
    auto callback = *cb;
    callback(event);
  }
}

}  // namespace ve
