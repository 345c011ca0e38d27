/*
 * Carries a single flag into a RenderIgnorePointer, at creation and again on each update, so
 * ignoring can be switched without replacing the subtree.
 */
#pragma once
// While ignoring, pointers pass through its subtree to whatever lies beneath.
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_ignore_pointer.h"

namespace ve {

class IgnorePointer : public SingleChildRenderObjectComponent {
 public:
  explicit IgnorePointer(ComponentRef child, bool ignoring = true, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)), ignoring(ignoring) {}
  const bool ignoring;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderIgnorePointer>(ignoring);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    // Relies on createRenderObject() having made this very type; change both together.
    static_cast<RenderIgnorePointer&>(r).setIgnoring(ignoring);
  }
};

}  // namespace ve
