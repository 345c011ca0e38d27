#pragma once
// Calls back on raw pointer events that hit it or its subtree. It takes no part in gesture
// recognition and never stops an event: every target on the hit path gets it as well.
// Positions in the events are the view's logical coordinates.
#include <functional>

#include "engine/rendering/render_proxy_box.h"

namespace ve {

// deferToChild: hit only where a child is hit. opaque: hit anywhere in the box, and boxes
// behind it are not. translucent: hit anywhere in the box, and boxes behind may be hit too.
enum class HitTestBehavior { deferToChild, opaque, translucent };

struct PointerCallbacks {
  using Callback = std::function<void(const PointerEvent&)>;
  Callback onDown{}, onMove{}, onUp{}, onCancel{}, onHover{}, onScroll{};
};

class RenderPointerListener : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderPointerListener(PointerCallbacks callbacks = {}, HitTestBehavior behavior = HitTestBehavior::deferToChild)
      : callbacks_(std::move(callbacks)), behavior_(behavior) {}
  void setCallbacks(PointerCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  void setBehavior(HitTestBehavior behavior) { behavior_ = behavior; }

  bool hitTest(HitTestResult& result, Offset position) override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;

 protected:
  bool hitTestSelf(Offset position) override { return behavior_ != HitTestBehavior::deferToChild; }

 private:
  PointerCallbacks callbacks_;
  HitTestBehavior behavior_;
};

}  // namespace ve
