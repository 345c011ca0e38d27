#include "engine/rendering/semantics/semantics_owner.h"

#include <algorithm>
#include <unordered_set>

#include "engine/rendering/render_object.h"
#include "engine/rendering/semantics/semantics_configuration.h"
#include "engine/rendering/semantics/semantics_tree_builder.h"

namespace ve {

int SemanticsOwner::addClient(SemanticsListener listener) {
  int id = nextClient_++;
  clients_.emplace_back(id, std::move(listener));
  return id;
}

void SemanticsOwner::removeClient(int client) {
  std::erase_if(clients_, [client](const auto& c) { return c.first == client; });
}

const RenderObject* SemanticsOwner::rebuildRootFor(const RenderObject& marked) const {
  // Start above the object: a new configuration may make or unmake its own node, or hide what
  // its earlier siblings say.
  const RenderObject* object = marked.parent() ? marked.parent() : &marked;
  for (; object->parent(); object = object->parent()) {
    if (!tree_.contains(object->semanticsId())) continue;
    SemanticsConfiguration config;
    object->describeSemanticsConfiguration(config);
    // A boundary with a node stands where it is whatever happens below it.
    if (config.isBoundary()) return object;
  }
  return object;
}

SemanticsUpdate SemanticsOwner::update(const std::vector<RenderObject*>& marked) {
  std::vector<const RenderObject*> roots;
  roots.reserve(marked.size());
  for (const RenderObject* object : marked) roots.push_back(rebuildRootFor(*object));
  std::sort(roots.begin(), roots.end(),
            [](const RenderObject* a, const RenderObject* b) { return a->depth() < b->depth(); });

  // Shallowest first; a root inside a part already chosen is covered by it.
  std::unordered_set<const RenderObject*> chosen;
  std::vector<const RenderObject*> parts;
  for (const RenderObject* root : roots) {
    bool covered = false;
    for (const RenderObject* o = root; o && !covered; o = o->parent()) covered = chosen.contains(o);
    if (covered) continue;
    chosen.insert(root);
    parts.push_back(root);
  }

  // What the parts held before; gathered before any part changes, since a node may move from
  // one part to another.
  std::unordered_set<SemanticsId> before;
  for (const RenderObject* part : parts)
    tree_.visitSubtree(part->semanticsId(), [&](const SemanticsNode& n) { before.insert(n.id); });

  SemanticsUpdate update;
  std::unordered_set<SemanticsId> built;
  for (const RenderObject* part : parts) {
    std::vector<std::function<void()>> taps;
    std::vector<SemanticsNode> nodes = buildSemanticsNodes(*part, &taps);
    const SemanticsNode* old = tree_.find(nodes.front().id);
    nodes.front().parent = old ? old->parent : kNoSemanticsId;
    if (!part->parent()) tree_.setRootId(nodes.front().id);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const SemanticsNode& node = nodes[i];
      built.insert(node.id);
      if (taps[i]) {
        taps_[node.id] = std::move(taps[i]);
      } else {
        taps_.erase(node.id);
      }
      bool existed = tree_.contains(node.id);
      if (tree_.put(node)) (existed ? update.changed : update.added).push_back(node.id);
    }
  }
  for (SemanticsId id : before) {
    if (built.contains(id)) continue;
    tree_.erase(id);
    taps_.erase(id);
    update.removed.push_back(id);
  }
  std::sort(update.added.begin(), update.added.end());
  std::sort(update.removed.begin(), update.removed.end());
  std::sort(update.changed.begin(), update.changed.end());

  if (!update.isEmpty()) {
    // Copied: a listener may release its handle.
    auto clients = clients_;
    for (auto& [id, listener] : clients)
      if (listener) listener(update);
  }
  return update;
}

bool SemanticsOwner::performTap(SemanticsId id) const {
  auto it = taps_.find(id);
  if (it == taps_.end()) return false;
  // Copied: the action may change the tree that holds it.
  std::function<void()> tap = it->second;
  tap();
  return true;
}

}  // namespace ve
