#pragma once
// Which nodes Tab visits inside a scope, and in what order: every node below the scope (nested
// scopes' nodes included) that can take focus, does not skip traversal and has a box on the
// screen, in reading order by its box in the view's coordinates. Scope nodes themselves are
// not stops: focusing one focuses a node inside it.
#include <vector>

#include "engine/components/focus/focus_scope_node.h"

namespace ve {

std::vector<FocusNode*> traversalOrder(FocusScopeNode& scope);

}  // namespace ve
