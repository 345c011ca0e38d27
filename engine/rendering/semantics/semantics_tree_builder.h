#pragma once
// Forms the semantics nodes of one part of the render tree, following the rules written at the
// top of semantics_configuration.h.
#include <vector>

#include "engine/rendering/semantics/semantics_node.h"

namespace ve {

class RenderObject;

// The nodes of the subtree that `boundary` heads, parents before children; the first is the
// node `boundary` itself forms, whatever its configuration, with no parent set. Rects are in
// the coordinates of the render tree's root.
std::vector<SemanticsNode> buildSemanticsNodes(const RenderObject& boundary);

}  // namespace ve
