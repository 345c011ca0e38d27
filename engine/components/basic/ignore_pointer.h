/*
 * Carries the ignoring flag to a RenderIgnorePointer, both when that object is made and when it is
 * configured again.
 */
#pragma once
// While ignoring, pointers pass through its subtree to whatever lies beneath.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_ignore_pointer.h"

namespace ve {

class IgnorePointer : public SingleChildRenderObjectComponentOf<RenderIgnorePointer> {
 public:
  // Ignoring is the default; pass false to keep the wrapper in the tree while pointers still reach
  // the child.
  explicit IgnorePointer(ComponentRef child, bool ignoring = true, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), ignoring(ignoring) {}
  const bool ignoring;

  std::unique_ptr<RenderIgnorePointer> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIgnorePointer>(ignoring);
  }
  void configureRenderObject(BuildContext&, RenderIgnorePointer& r) const override {
    r.setIgnoring(ignoring);
  }
};

}  // namespace ve
