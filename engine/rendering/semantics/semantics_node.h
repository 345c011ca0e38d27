#pragma once
// One node of the semantics tree: what a platform bridge turns into one accessible object.
//
// `rect` is in the view's logical coordinates (the render tree's root), the bounds of the
// forming object's box after every transform above it; it is not cut by clips. Children are in
// paint order, back to front, which is the order a reader walks them.
#include <vector>

#include "engine/base/geometry.h"
#include "engine/rendering/semantics/semantics_id.h"
#include "engine/rendering/semantics/semantics_properties.h"

namespace ve {

struct SemanticsNode {
  SemanticsId id = kNoSemanticsId;
  SemanticsId parent = kNoSemanticsId;
  Rect rect{};
  SemanticsProperties properties{};
  std::vector<SemanticsId> children{};
  // The node can be activated (SemanticsOwner::performTap).
  bool canTap = false;

  bool operator==(const SemanticsNode&) const = default;
};

}  // namespace ve
