#pragma once
// While `blocking`, what was painted before it (up to the nearest semantics node above) leaves
// the semantics tree, though it stays painted: a modal barrier hides the screen beneath it from
// assistive technology this way. Its child still counts.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/semantics/render_block_semantics.h"

namespace ve {

class BlockSemantics : public SingleChildRenderObjectComponentOf<RenderBlockSemantics> {
 public:
  explicit BlockSemantics(ComponentRef child, bool blocking = true, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), blocking(blocking) {}
  const bool blocking;

  std::unique_ptr<RenderBlockSemantics> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderBlockSemantics>(blocking);
  }
  void configureRenderObject(BuildContext&, RenderBlockSemantics& r) const override { r.setBlocking(blocking); }
};

}  // namespace ve
