#pragma once
// A box that knows when a mouse is over it. The binding's mouse tracker calls onEnter when a
// mouse comes over the box (by moving, or because the box moved under it) and onExit when it
// leaves; onHover comes with every move over it without a button down. It may ask for a
// cursor shape: the front-most region under the mouse that asks (not `defer`) decides.
//
// The whole box is the region, whether or not a child is hit there. An opaque region also
// hides what lies behind it from hit testing (mouse regions and listeners alike); a
// translucent one lets those be hit too. Positions in the events are the view's logical
// coordinates.
#include <functional>

#include "engine/rendering/mouse_cursor.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

struct MouseRegionCallbacks {
  using Callback = std::function<void(const PointerEvent&)>;
  Callback onEnter{}, onExit{}, onHover{};
};

class RenderMouseRegion : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderMouseRegion(MouseRegionCallbacks callbacks = {}, MouseCursor cursor = MouseCursor::defer,
                             bool opaque = true)
      : callbacks_(std::move(callbacks)), cursor_(cursor), opaque_(opaque) {}

  const MouseRegionCallbacks& callbacks() const { return callbacks_; }
  void setCallbacks(MouseRegionCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  // The tracker reads it after every frame in which something changed: no layout or paint.
  MouseCursor cursor() const { return cursor_; }
  void setCursor(MouseCursor cursor) { cursor_ = cursor; }
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }

  bool hitTest(HitTestResult& result, Offset position) override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;

 private:
  MouseRegionCallbacks callbacks_;
  MouseCursor cursor_;
  bool opaque_;
};

}  // namespace ve
