#pragma once
// Which AT-SPI events one change of the semantics tree raises, worked out without D-Bus:
//   - a node that appears under a parent that was there: ChildrenChanged "add" on the parent
//     (the root of a new tree: on the application object); one that goes: "remove";
//   - a node whose name changed: PropertyChange "accessible-name";
//   - a live region to announce: Announcement with its text (politeness polite). Readers that
//     do not know that event take the region's "container-live" attribute (atspi_object.h)
//     with the region's appearance or name change above as the polite announcement;
//   - a focus move: StateChanged "focused" off on the old node and on on the new one, then
//     Focus on the new one.
// Only the top of an added or removed subtree is reported: a reader asks for what is below.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/embedding/accessibility_bridge.h"

namespace ve::atspi {

// What the platform last told a reader about a node.
struct KnownNode {
  SemanticsId parent = kNoSemanticsId;
  std::string name{};
};
using KnownNodes = std::unordered_map<SemanticsId, KnownNode>;

struct Event {
  enum class Value { none, text, object };
  std::string path{};       // the object that raises it
  std::string interface{};  // org.a11y.atspi.Event.Object or .Focus
  std::string member{};
  std::string detail{};
  int detail1 = 0;
  int detail2 = 0;
  Value value = Value::none;
  std::string text{};  // Value::text: the text; Value::object: the object's path
  bool operator==(const Event&) const = default;
};

inline constexpr int kPolite = 1;

struct TreeView {
  std::function<const SemanticsNode*(SemanticsId)> find;
  std::function<std::string(SemanticsId)> announcementOf;
};

// The events for `changes`, given what readers knew before (`known`, brought up to date here)
// and the tree after (`now`). `focus` is the node that had the focus; it becomes the new one.
std::vector<Event> eventsFor(const AccessibilityChanges& changes, KnownNodes& known, const TreeView& now,
                             SemanticsId& focus);

// What readers are told of a whole tree at once (the first one they see): every node's parent
// and name.
KnownNodes knownNodesOf(const SemanticsTree& tree);

}  // namespace ve::atspi
