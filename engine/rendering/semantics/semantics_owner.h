#pragma once
// Keeps the semantics tree of one pipeline owner up to date while it has clients (the handles
// of PipelineOwner::ensureSemantics) and tells their listeners what each update changed.
//
// An update builds again only the parts around the marked render objects: for each, the
// nearest boundary above it that already forms a node (or the root), shallowest first, each
// part once. Nodes keep their ids (their render objects'), so the change list names only the
// nodes whose content differs.
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/rendering/semantics/semantics_handle.h"
#include "engine/rendering/semantics/semantics_tree.h"
#include "engine/rendering/semantics/semantics_update.h"

namespace ve {

class RenderObject;

class SemanticsOwner {
 public:
  const SemanticsTree& tree() const { return tree_; }

  int addClient(SemanticsListener listener);
  void removeClient(int client);
  bool hasClients() const { return !clients_.empty(); }

  // Builds again around every object of `marked` (all attached to the same tree), then calls
  // the listeners when anything changed. Returns the changes.
  SemanticsUpdate update(const std::vector<RenderObject*>& marked);

  // Activates node `id` as a tap would (a button's press). False when the tree has no such
  // node or the node has no tap action.
  bool performTap(SemanticsId id) const;

 private:
  // The object to build again from so that the change at `marked` is covered.
  const RenderObject* rebuildRootFor(const RenderObject& marked) const;

  SemanticsTree tree_;
  // The tap actions of the nodes that have one, as of the last build around them.
  std::unordered_map<SemanticsId, std::function<void()>> taps_;
  std::vector<std::pair<int, SemanticsListener>> clients_;
  int nextClient_ = 1;
};

}  // namespace ve
