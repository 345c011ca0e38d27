/*
 * Turns a view's semantics tree into change reports for one listener, and carries taps back to the
 * view. Tree updates are compared with `known_`, a copy of the nodes as last seen, and focus with
 * `focus_`; the differences go out through emit(). The wish to be active is kept apart from being
 * active, so it outlasts a change of content. Lookups read the live tree and come back empty when
 * there is none.
 */
#include "engine/embedding/accessibility_bridge.h"

#include <algorithm>

#include "engine/embedding/view_content.h"
#include "engine/runtime/event_loop.h"

namespace ve {

AccessibilityBridge::AccessibilityBridge(EventLoop& loop) : loop_(loop) {}

AccessibilityBridge::~AccessibilityBridge() {
  deactivate();
  // No report goes out from here on; `gone_` runs last, after listening has stopped, from a local
  // rather than the member.
  listener_ = nullptr;
  if (auto gone = std::move(gone_)) gone();
}

void AccessibilityBridge::setContent(ViewContent* content) {
  if (content == content_) return;
  if (active()) {
    AccessibilityChanges changes;
    // To the listener, losing the content means losing each known node. The ids and the focus must
    // be read before stop(), which clears both; sorting makes the report's order independent of
    // the map's.
    for (const auto& [id, node] : known_) changes.removed.push_back(id);
    std::sort(changes.removed.begin(), changes.removed.end());
    changes.focusMoved = focus_ != kNoSemanticsId;
    stop();
    emit(changes);
  }
  content_ = content;
  if (wanted_) start();
}

bool AccessibilityBridge::activate() {
  wanted_ = true;
  return start();
}

void AccessibilityBridge::deactivate() {
  wanted_ = false;
  stop();
}

// False means there is no content or it has no semantics. `wanted_` is left as it is, so a later
// setContent() tries again.
bool AccessibilityBridge::start() {
  if (active()) return true;
  if (!content_ || !content_->hasSemantics()) return false;
  // Set before the callback is registered, so that the first update is recognised as the initial
  // build.
  firstBuild_ = true;
  handle_ = content_->ensureSemantics([this](const SemanticsUpdate& update) { treeChanged(update); });
  focusSource_ = content_->focusChanges();
  if (focusSource_) focusListener_ = focusSource_->addListener([this] { focusChanged(); });
  return true;
}

void AccessibilityBridge::stop() {
  if (focusSource_) focusSource_->removeListener(focusListener_);
  focusSource_ = nullptr;
  handle_.reset();
  known_.clear();
  focus_ = kNoSemanticsId;
}

const SemanticsTree* AccessibilityBridge::tree() const {
  return active() && content_ ? content_->semanticsTree() : nullptr;
}

const SemanticsNode* AccessibilityBridge::find(SemanticsId id) const {
  const SemanticsTree* t = tree();
  return t ? t->find(id) : nullptr;
}

SemanticsId AccessibilityBridge::rootId() const {
  const SemanticsTree* t = tree();
  return t ? t->rootId() : kNoSemanticsId;
}

// The first match decides: a node that is both button and header is a button, and a named node
// with children is a group, not text.
AccessibleRole AccessibilityBridge::roleOf(const SemanticsNode& node, bool isRoot) {
  if (isRoot) return AccessibleRole::window;
  if (node.properties.button) return AccessibleRole::button;
  if (node.properties.header) return AccessibleRole::heading;
  if (node.children.empty() && !nameOf(node).empty()) return AccessibleRole::text;
  return AccessibleRole::group;
}

std::string AccessibilityBridge::nameOf(const SemanticsNode& node) {
  return node.properties.label.empty() ? node.properties.tooltip : node.properties.label;
}

// A node without a name is announced by the names below it, one to a line: children "Saved" and
// "Undo" give two lines.
std::string AccessibilityBridge::announcementOf(SemanticsId id) const {
  const SemanticsTree* t = tree();
  const SemanticsNode* node = t ? t->find(id) : nullptr;
  if (!node) return {};
  if (std::string name = nameOf(*node); !name.empty()) return name;
  std::string text;
  t->visitSubtree(id, [&](const SemanticsNode& n) {
    std::string name = nameOf(n);
    if (n.id == id || name.empty()) return;
    if (!text.empty()) text += '\n';
    text += name;
  });
  return text;
}

Rect AccessibilityBridge::rectInView(const SemanticsNode& node, double devicePixelRatio) const {
  const Rect& r = node.rect;
  return Rect{r.left * devicePixelRatio, r.top * devicePixelRatio, r.right * devicePixelRatio,
              r.bottom * devicePixelRatio};
}

SemanticsId AccessibilityBridge::nodeAt(Offset logical) const {
  const SemanticsTree* t = tree();
  const SemanticsNode* node = t ? t->root() : nullptr;
  if (!node || !node->rect.contains(logical)) return kNoSemanticsId;
  for (bool deeper = true; deeper;) {
    deeper = false;
    // Backwards, so where siblings overlap the later one wins. A child is tried only when its
    // parent contains the point.
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
      const SemanticsNode* child = t->find(*it);
      if (child && child->rect.contains(logical)) {
        node = child;
        deeper = true;
        // Must leave at once: the loop's end test reads `node->children`, which now belongs to the
        // child.
        break;
      }
    }
  }
  return node->id;
}

// True means the tap was posted, not that it was performed. By the time it runs the bridge may be
// gone, which the weak pointer detects, or inactive, so both are checked again.
bool AccessibilityBridge::invoke(SemanticsId id) {
  const SemanticsNode* node = find(id);
  if (!node || !node->canTap) return false;
  loop_.post([weak = std::weak_ptr<AccessibilityBridge*>(self_), id] {
    auto self = weak.lock();
    if (self && (*self)->content_ && (*self)->active()) (*self)->content_->performSemanticsTap(id);
  });
  return true;
}

void AccessibilityBridge::treeChanged(const SemanticsUpdate& update) {
  const SemanticsTree* t = tree();
  if (!t) return;
  AccessibilityChanges changes;
  changes.added = update.added;
  changes.removed = update.removed;
  changes.changed = update.changed;
  // Live regions in the first build are already there rather than news, so they are not announced.
  const bool news = !firstBuild_;
  firstBuild_ = false;
  for (SemanticsId id : update.removed) known_.erase(id);
  for (SemanticsId id : update.added) {
    const SemanticsNode* node = t->find(id);
    if (!node) continue;
    if (news && node->properties.liveRegion) changes.announced.push_back(id);
    known_[id] = *node;
  }
  for (SemanticsId id : update.changed) {
    const SemanticsNode* node = t->find(id);
    if (!node) continue;
    auto old = known_.find(id);
    // With no earlier copy to compare, the children are reported as changed.
    if (old == known_.end()) {
      changes.childrenChanged.push_back(id);
    } else {
      if (old->second.children != node->children) changes.childrenChanged.push_back(id);
      // Announced when the node becomes a live region or its name changes; a mere move or resize
      // stays silent.
      if (node->properties.liveRegion &&
          (!old->second.properties.liveRegion || nameOf(old->second) != nameOf(*node)))
        changes.announced.push_back(id);
    }
    known_[id] = *node;
  }
  SemanticsId focus = content_->focusedSemanticsNode();
  if (focus != focus_) {
    focus_ = focus;
    changes.focusMoved = true;
    changes.focus = focus;
  }
  emit(changes);
}

// Shares `focus_` with treeChanged(), so a move that one of them has reported is not repeated by
// the other.
void AccessibilityBridge::focusChanged() {
  if (!content_) return;
  SemanticsId focus = content_->focusedSemanticsNode();
  if (focus == focus_) return;
  focus_ = focus;
  AccessibilityChanges changes;
  changes.focusMoved = true;
  changes.focus = focus;
  emit(changes);
}

void AccessibilityBridge::emit(AccessibilityChanges& changes) {
  if (changes.isEmpty() || !listener_) return;
  // Copied: the listener may replace itself.
  Listener listener = listener_;
  listener(changes);
}

}  // namespace ve
