#pragma once
// Makes everything its child's subtree says one node (a row of a name and a value, read as one).
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/semantics/render_merge_semantics.h"

namespace ve {

class MergeSemantics : public SingleChildRenderObjectComponentOf<RenderMergeSemantics> {
 public:
  explicit MergeSemantics(ComponentRef child, Key key = {}) : RenderObjectComponentOf(std::move(child), std::move(key)) {}

  std::unique_ptr<RenderMergeSemantics> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderMergeSemantics>();
  }
};

}  // namespace ve
