/*
 * Turns one batch of tree changes into the ordered list of events for readers. eventsFor goes
 * through removals, additions, name changes, announcements and the focus move in that order,
 * reading the tree after the change through `now`. The caller keeps `known` and `focus` between
 * calls, and each call brings them up to date, so batches must be passed in the order they
 * happened. Removed nodes are described from `known` alone, since the new tree need not hold them.
 * knownNodesOf builds the first such record from a whole tree.
 */
#include "engine/embedding/linux/atspi/atspi_events.h"

#include <algorithm>

#include "engine/embedding/linux/atspi/atspi_object.h"

namespace ve::atspi {
namespace {

constexpr char kObjectEvents[] = "org.a11y.atspi.Event.Object";
constexpr char kFocusEvents[] = "org.a11y.atspi.Event.Focus";

// A node without a parent is the root, whose events are raised on the application object.
std::string pathOrApplication(SemanticsId id) { return id == kNoSemanticsId ? kApplicationPath : pathOf(id); }

bool contains(const std::vector<SemanticsId>& ids, SemanticsId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int indexIn(const SemanticsNode* parent, SemanticsId child) {
  if (!parent) return 0;  // the application object has one child, the root
  const auto it = std::find(parent->children.begin(), parent->children.end(), child);
  // -1 when the parent does not list the child.
  return it == parent->children.end() ? -1 : int(it - parent->children.begin());
}

Event childrenChanged(const char* detail, SemanticsId parent, int index, SemanticsId child) {
  return Event{pathOrApplication(parent), kObjectEvents, "ChildrenChanged", detail, index, 0, Event::Value::object,
               pathOf(child)};
}

Event focusState(SemanticsId id, bool on) {
  return Event{pathOf(id), kObjectEvents, "StateChanged", "focused", on ? 1 : 0, 0, Event::Value::none, {}};
}

}  // namespace

std::vector<Event> eventsFor(const AccessibilityChanges& changes, KnownNodes& known, const TreeView& now,
                             SemanticsId& focus) {
  std::vector<Event> events;
  for (SemanticsId id : changes.removed) {
    const auto it = known.find(id);
    if (it == known.end()) continue;
    const SemanticsId parent = it->second.parent;
    // Only a node whose parent stays is reported. If 2 goes with its child 3, the parent of 3 is
    // in the list too, so 2 alone raises an event. The index is -1 because `known` keeps no
    // positions.
    if (!contains(changes.removed, parent) || parent == kNoSemanticsId) {
      events.push_back(childrenChanged("remove", parent, -1, id));
    }
  }
  // Nested nodes are forgotten too, not just the reported tops. This must come before the
  // additions, or an id in both lists would lose its new record.
  for (SemanticsId id : changes.removed) known.erase(id);

  for (SemanticsId id : changes.added) {
    const SemanticsNode* node = now.find(id);
    if (!node) continue;
    // Recorded even when no event follows, so that a later removal or name change of a nested node
    // has something to compare with.
    known[id] = KnownNode{node->parent, AccessibilityBridge::nameOf(*node)};
    if (node->parent == kNoSemanticsId || !contains(changes.added, node->parent)) {
      events.push_back(childrenChanged("add", node->parent, indexIn(now.find(node->parent), id), id));
    }
  }
  for (SemanticsId id : changes.changed) {
    const SemanticsNode* node = now.find(id);
    if (!node) continue;
    // A node not known yet gets an empty record here, so a name that is not empty counts as a
    // change.
    KnownNode& was = known[id];
    // Set before the name check: a node that only moved raises nothing here, but its later removal
    // must name the new parent.
    was.parent = node->parent;
    std::string name = AccessibilityBridge::nameOf(*node);
    if (name == was.name) continue;
    was.name = std::move(name);
    events.push_back(
        Event{pathOf(id), kObjectEvents, "PropertyChange", "accessible-name", 0, 0, Event::Value::text, was.name});
  }
  for (SemanticsId id : changes.announced) {
    if (!now.find(id)) continue;
    events.push_back(Event{pathOf(id), kObjectEvents, "Announcement", "", kPolite, 0, Event::Value::text,
                           now.announcementOf(id)});
  }
  if (changes.focusMoved && changes.focus != focus) {
    // A node that has left the tree gets no "focused" off event; `focus` still moves on below.
    if (focus != kNoSemanticsId && now.find(focus)) events.push_back(focusState(focus, false));
    focus = changes.focus;
    if (focus != kNoSemanticsId && now.find(focus)) {
      events.push_back(focusState(focus, true));
      events.push_back(Event{pathOf(focus), kFocusEvents, "Focus", "", 0, 0, Event::Value::none, {}});
    }
  }
  return events;
}

KnownNodes knownNodesOf(const SemanticsTree& tree) {
  KnownNodes known;
  tree.visitDepthFirst([&](const SemanticsNode& node, int) {
    known[node.id] = KnownNode{node.parent, AccessibilityBridge::nameOf(node)};
  });
  return known;
}

}  // namespace ve::atspi
