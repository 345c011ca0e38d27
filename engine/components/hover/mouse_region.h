#pragma once
// Tells its callbacks when a mouse enters, moves over and leaves its subtree's box, and asks for
// a cursor shape while a mouse is over it (see RenderMouseRegion and MouseTracker).
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_mouse_region.h"

namespace ve {

class MouseRegion : public SingleChildRenderObjectComponentOf<RenderMouseRegion> {
 public:
  MouseRegion(MouseRegionCallbacks callbacks, MouseCursor cursor, ComponentRef child, bool opaque = true, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        callbacks(std::move(callbacks)),
        cursor(cursor),
        opaque(opaque) {}
  const MouseRegionCallbacks callbacks;
  const MouseCursor cursor;
  const bool opaque;

  std::unique_ptr<RenderMouseRegion> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderMouseRegion>(callbacks, cursor, opaque);
  }
  void configureRenderObject(BuildContext&, RenderMouseRegion& box) const override {
    box.setCallbacks(callbacks);
    box.setCursor(cursor);
    box.setOpaque(opaque);
  }
};

}  // namespace ve
