#pragma once
// Keeps its child's subtree out of the semantics tree while `excluding` (text that a label
// above already says, decoration).
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/semantics/render_exclude_semantics.h"

namespace ve {

class ExcludeSemantics : public SingleChildRenderObjectComponentOf<RenderExcludeSemantics> {
 public:
  explicit ExcludeSemantics(ComponentRef child, bool excluding = true, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), excluding(excluding) {}
  const bool excluding;

  std::unique_ptr<RenderExcludeSemantics> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderExcludeSemantics>(excluding);
  }
  void configureRenderObject(BuildContext&, RenderExcludeSemantics& r) const override { r.setExcluding(excluding); }
};

}  // namespace ve
