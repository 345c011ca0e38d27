#pragma once
// Raw pointer events (down, move, up, cancel, hover, scroll) that hit its subtree, with
// positions in the view's logical pixels. It takes no part in gesture recognition and lets
// every event through to the other targets on the hit path.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_pointer_listener.h"

namespace ve {

class Listener : public SingleChildRenderObjectComponentOf<RenderPointerListener> {
 public:
  Listener(PointerCallbacks callbacks, ComponentRef child, HitTestBehavior behavior = HitTestBehavior::deferToChild,
           Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        callbacks(std::move(callbacks)),
        behavior(behavior) {}
  const PointerCallbacks callbacks;
  const HitTestBehavior behavior;

  std::unique_ptr<RenderPointerListener> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPointerListener>(callbacks, behavior);
  }
  void configureRenderObject(BuildContext&, RenderPointerListener& box) const override {
    box.setCallbacks(callbacks);
    box.setBehavior(behavior);
  }
};

}  // namespace ve
