/*
 * Stores nodes in a map by id, with parents naming children by id, so both walks look up each
 * child and skip ids that have no node.
 */
#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

const SemanticsNode* SemanticsTree::find(SemanticsId id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

bool SemanticsTree::put(const SemanticsNode& node) {
  auto [it, inserted] = nodes_.try_emplace(node.id, node);
  if (inserted) return true;
  // Reporting equal content as unchanged keeps the node out of the owner's change list.
  if (it->second == node) return false;
  it->second = node;
  return true;
}

void SemanticsTree::visitSubtree(SemanticsId id, const std::function<void(const SemanticsNode&)>& visitor) const {
  const SemanticsNode* node = find(id);
  if (!node) return;
  visitor(*node);
  // The visitor must not erase nodes: this loop still reads the child list of the stored node.
  for (SemanticsId child : node->children) visitSubtree(child, visitor);
}

void SemanticsTree::visitDepthFirst(const std::function<void(const SemanticsNode&, int)>& visitor) const {
  std::function<void(SemanticsId, int)> walk = [&](SemanticsId id, int depth) {
    const SemanticsNode* node = find(id);
    if (!node) return;
    visitor(*node, depth);
    for (SemanticsId child : node->children) walk(child, depth + 1);
  };
  walk(rootId_, 0);
}

}  // namespace ve
