#pragma once
// Raw pointer events (down, move, up, cancel, hover, scroll) that hit its subtree, with
// positions in the view's logical pixels. It takes no part in gesture recognition and lets
// every event through to the other targets on the hit path.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_pointer_listener.h"

namespace ve {

class Listener : public SingleChildRenderObjectComponent {
 public:
  Listener(PointerCallbacks callbacks, ComponentRef child, HitTestBehavior behavior = HitTestBehavior::deferToChild,
           Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)),
        callbacks(std::move(callbacks)),
        behavior(behavior) {}
  const PointerCallbacks callbacks;
  const HitTestBehavior behavior;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPointerListener>(callbacks, behavior);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    auto& box = static_cast<RenderPointerListener&>(r);
    box.setCallbacks(callbacks);
    box.setBehavior(behavior);
  }
};

}  // namespace ve
