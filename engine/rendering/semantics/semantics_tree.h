#pragma once
// The semantics nodes of one view, by id: what platform bridges and tests read. The semantics
// owner keeps it up to date once per frame; between frames it does not change.
//
// Lookups of unknown ids return null. An empty tree (before the first build) has no root.
#include <functional>
#include <unordered_map>

#include "engine/rendering/semantics/semantics_node.h"

namespace ve {

class SemanticsTree {
 public:
  const SemanticsNode* root() const { return find(rootId_); }
  SemanticsId rootId() const { return rootId_; }
  const SemanticsNode* find(SemanticsId id) const;
  bool contains(SemanticsId id) const { return nodes_.contains(id); }
  size_t size() const { return nodes_.size(); }
  // Every node from the root down, parents before children, children in order.
  void visitDepthFirst(const std::function<void(const SemanticsNode&, int depth)>& visitor) const;

  // ---- Maintenance (the semantics owner) ------------------------------------------------
  void setRootId(SemanticsId id) { rootId_ = id; }
  // Inserts `node` or replaces the node of the same id; returns false when nothing differs.
  bool put(const SemanticsNode& node);
  void erase(SemanticsId id) { nodes_.erase(id); }
  // Calls `visitor` for `id` and every node below it.
  void visitSubtree(SemanticsId id, const std::function<void(const SemanticsNode&)>& visitor) const;

 private:
  std::unordered_map<SemanticsId, SemanticsNode> nodes_;
  SemanticsId rootId_ = kNoSemanticsId;
};

}  // namespace ve
