#pragma once
// Forms the semantics nodes of one part of the render tree, following the rules written at the
// top of semantics_configuration.h.
#include <functional>
#include <vector>

#include "engine/rendering/semantics/semantics_node.h"

namespace ve {

class RenderObject;

// The nodes of the subtree that `boundary` heads, parents before children; the first is the
// node `boundary` itself forms, whatever its configuration, with no parent set. Rects are in
// the coordinates of the render tree's root.
// When `taps` is given it receives each node's tap action, in the order of the nodes (empty for
// nodes without one).
std::vector<SemanticsNode> buildSemanticsNodes(const RenderObject& boundary,
                                               std::vector<std::function<void()>>* taps = nullptr);

}  // namespace ve
