// What a reader is told of a node and of each change, worked out without a bus: object paths,
// states, and which events a change of the tree raises (only the top of an added or removed
// subtree, name changes that are changes, announcements, focus moves).
#include "engine/embedding/linux/atspi/atspi_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/embedding/linux/atspi/atspi_object.h"

namespace ve::atspi {
namespace atspi_events_test {

// Checks idOfPath on every row, and pathOf back again on the rows that name a node.
TEST(AtspiObject, PathsNameNodesByIdAndNothingElse) {
  struct Case {
    std::string path;
    SemanticsId id;
  };
  // The large id is 2 to the power 62, so ids must survive beyond 32 bits. "042" is refused
  // although it parses as 42, which leaves each node a single path.
  const Case cases[] = {
      {"/org/a11y/atspi/accessible/42", 42},
      {"/org/a11y/atspi/accessible/4611686018427387904", SemanticsId(1) << 62},
      {kApplicationPath, kNoSemanticsId},
      {"/org/a11y/atspi/accessible/0", kNoSemanticsId},
      {"/org/a11y/atspi/accessible/042", kNoSemanticsId},
      {"/org/a11y/atspi/accessible/42x", kNoSemanticsId},
      {"/org/a11y/atspi/accessible/-4", kNoSemanticsId},
      {"/org/a11y/atspi/accessible/", kNoSemanticsId},
      {"/org/a11y/atspi/accessible/99999999999999999999", kNoSemanticsId},  // past 64 bits
      {"/org/a11y/atspi/other/42", kNoSemanticsId},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idOfPath(c.path), c.id) << c.path;
    // Many paths give kNoSemanticsId, so there is no single path to turn it back into.
    if (c.id != kNoSemanticsId) {
      EXPECT_EQ(pathOf(c.id), c.path);
    }
  }
}

// Each row lists states that must be set and states that must not; a state in neither list is not
// checked. The disabled button shows that tapping alone decides focusable: it loses enabled and
// sensitive but keeps focusable.
TEST(AtspiObject, StatesFollowEnabledTapAndFocus) {
  struct Case {
    const char* what;
    std::optional<bool> enabled;
    bool canTap, root, focused;
    std::vector<State> on, off;
  };
  const Case cases[] = {
      {"text", std::nullopt, false, false, false, {State::enabled, State::sensitive, State::showing, State::visible},
       {State::focusable, State::focused, State::active}},
      {"focused button", true, true, false, true, {State::enabled, State::focusable, State::focused}, {State::active}},
      {"disabled button", false, true, false, false, {State::focusable, State::showing}, {State::enabled, State::sensitive}},
      {"root", std::nullopt, false, true, false, {State::active, State::enabled}, {State::focusable}},
  };
  for (const Case& c : cases) {
    SemanticsNode node;
    node.id = 2;
    node.properties.enabled = c.enabled;
    node.canTap = c.canTap;
    const StateSet s = statesOf(node, c.root, c.focused);
    for (State on : c.on) EXPECT_TRUE(s.has(on)) << c.what << " " << uint32_t(on);
    for (State off : c.off) EXPECT_FALSE(s.has(off)) << c.what << " " << uint32_t(off);
  }
  // Bits past 31 go to the second word, as readers read them.
  StateSet high;
  // 33 / 32 picks word 1 and 33 % 32 picks bit 1, so that word reads 2. State has a fixed
  // underlying type, so a number without a name is a valid value.
  high.add(State(33));
  EXPECT_EQ(high.words[0], 0u);
  EXPECT_EQ(high.words[1], 2u);
}

TEST(AtspiObject, HeadingsHaveALevelAndLiveRegionsArePolite) {
  SemanticsNode heading, region, plain;
  heading.properties.header = true;
  region.properties.liveRegion = true;
  // Comparing the whole map also proves that a heading has no other attribute; the live region is
  // checked for one key only.
  EXPECT_EQ(attributesOf(heading), (std::map<std::string, std::string>{{"level", "1"}}));
  EXPECT_EQ(attributesOf(region).at("container-live"), "polite");
  EXPECT_TRUE(attributesOf(plain).empty());
  EXPECT_EQ(roleOf(AccessibleRole::heading), Role::heading);
  EXPECT_EQ(roleOf(AccessibleRole::window), Role::frame);
}

// A tree of nodes by id, as the bridge would hold it after a change.
struct Tree {
  std::map<SemanticsId, SemanticsNode> nodes;
  // Add a parent before its children, so that its entry is already filled in when the child is
  // appended. `n` stays valid while another entry is looked up or made, since a std::map does not
  // move its elements.
  void add(SemanticsId id, SemanticsId parent, std::string label = {}) {
    SemanticsNode& n = nodes[id];
    n.id = id;
    n.parent = parent;
    n.properties.label = std::move(label);
    if (parent != kNoSemanticsId) nodes[parent].children.push_back(id);
  }
  void remove(SemanticsId id) {
    // Walks a copy, because each nested call erases the child from this very list.
    for (SemanticsId child : std::vector<SemanticsId>(nodes[id].children)) remove(child);
    // Expects a node that has a parent, whose list of children must drop it.
    auto& siblings = nodes[nodes[id].parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    nodes.erase(id);
  }
  // Captures the tree by pointer, so the tree must outlive the view and later edits show through
  // it. The announcement is made from the id, "said 2" for 2, which sets it apart from the label.
  TreeView view() const {
    return {[this](SemanticsId id) -> const SemanticsNode* {
              auto it = nodes.find(id);
              return it == nodes.end() ? nullptr : &it->second;
            },
            [](SemanticsId id) { return "said " + std::to_string(id); }};
  }
  // Taken before a test edits the tree, it stands for what readers were last told.
  KnownNodes known() const {
    KnownNodes k;
    for (const auto& [id, n] : nodes) k[id] = KnownNode{n.parent, AccessibilityBridge::nameOf(n)};
    return k;
  }
};

// Writes an event as "node member:detail detail1 text", with paths cut to their last part: a
// removal of 2 under 1 reads "1 ChildrenChanged:remove -1 2". Text without a slash stays whole,
// since npos + 1 is 0. The interface, detail2 and the kind of value are left out, so these tests
// do not check them.
std::vector<std::string> summary(const std::vector<Event>& events) {
  std::vector<std::string> out;
  for (const Event& e : events) {
    out.push_back(e.path.substr(e.path.rfind('/') + 1) + " " + e.member + ":" + e.detail + " " +
                  std::to_string(e.detail1) + " " + e.text.substr(e.text.rfind('/') + 1));
  }
  return out;
}

TEST(AtspiEvents, SubtreesAreReportedAtTheirTopOnly) {
  Tree t;
  t.add(1, kNoSemanticsId, "window");
  t.add(2, 1, "a");
  t.add(3, 2, "b");
  KnownNodes known = t.known();
  SemanticsId focus = kNoSemanticsId;

  // Takes 3 along with 2, so 4 becomes the only child of 1 and its "add" carries index 0.
  t.remove(2);
  t.add(4, 1, "c");
  t.add(5, 4, "d");
  AccessibilityChanges c;
  c.removed = {2, 3};
  c.added = {4, 5};
  // eventsFor does not read this list; the events come from `removed` and `added`.
  c.childrenChanged = {1};
  EXPECT_EQ(summary(eventsFor(c, known, t.view(), focus)),
            (std::vector<std::string>{"1 ChildrenChanged:remove -1 2", "1 ChildrenChanged:add 0 4"}));
  EXPECT_FALSE(known.contains(2));
  EXPECT_FALSE(known.contains(3));
  // 5 raised no event of its own but is recorded all the same.
  EXPECT_EQ(known.at(5).parent, 4);

  // A whole new tree hangs from the application object.
  AccessibilityChanges fresh;
  // 1 has no parent, so its event goes to the application path, which ends in "root", with index
  // 0. 4 and 5 have parents in the list and stay silent.
  fresh.added = {1, 4, 5};
  KnownNodes none;
  EXPECT_EQ(summary(eventsFor(fresh, none, t.view(), focus)),
            (std::vector<std::string>{"root ChildrenChanged:add 0 1"}));
}

TEST(AtspiEvents, NamesThatChangeAnnouncementsAndFocusMoves) {
  Tree t;
  t.add(1, kNoSemanticsId);
  t.add(2, 1, "3 seconds left");
  t.add(3, 1, "Press");
  KnownNodes known = t.known();
  SemanticsId focus = 3;

  // Only the tree changes; `known` still holds "3 seconds left", and that difference raises the
  // event.
  t.nodes[2].properties.label = "2 seconds left";
  AccessibilityChanges c;
  c.changed = {2, 3};  // 3 changed something other than its name
  c.announced = {2};
  c.focusMoved = true;
  c.focus = 2;
  // The order is part of the check: name, announcement, focus off the old node, then on the new
  // one. The 1 after "Announcement:" is kPolite.
  EXPECT_EQ(summary(eventsFor(c, known, t.view(), focus)),
            (std::vector<std::string>{"2 PropertyChange:accessible-name 0 2 seconds left",
                                      "2 Announcement: 1 said 2", "3 StateChanged:focused 0 ",
                                      "2 StateChanged:focused 1 ", "2 Focus: 0 "}));
  EXPECT_EQ(focus, 2);
  EXPECT_EQ(known.at(2).name, "2 seconds left");

  // The focused node goes with the focus: nothing is said of it, and nothing has the focus.
  t.remove(2);
  // `focus` is still 2 from the first batch, but the view no longer finds 2, so the removal is the
  // only event.
  AccessibilityChanges gone;
  gone.removed = {2};
  gone.childrenChanged = {1};
  gone.focusMoved = true;
  gone.focus = kNoSemanticsId;
  EXPECT_EQ(summary(eventsFor(gone, known, t.view(), focus)),
            (std::vector<std::string>{"1 ChildrenChanged:remove -1 2"}));
  EXPECT_EQ(focus, kNoSemanticsId);
}

}  // namespace atspi_events_test
}  // namespace ve::atspi
