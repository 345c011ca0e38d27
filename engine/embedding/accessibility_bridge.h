#pragma once
// What a platform's accessibility layer (UI Automation on Windows, AT-SPI on Linux) reads and
// drives: the view content's semantics tree, the node with keyboard focus, and the nodes'
// tap actions; and what each change means to assistive technology.
//
// Nothing is built until a platform asks: activate() turns the content's semantics on (the
// first frame after builds the whole tree) and keeps them on until deactivate(). While it is
// off, start-up and frames cost what they cost without assistive technology.
//
// The platform's listener hears, on the UI thread, what each frame changed (nodes added,
// removed and changed; nodes whose children changed; live regions to announce) and where the
// focus moved. Ids stay valid for as long as their nodes are in the tree; a node that goes is
// reported as removed, and asking for it afterwards finds nothing.
//
// Coordinates: node rects are the view's logical pixels; rectInView() gives physical pixels of
// the view (times the view's device pixel ratio), which the platform moves to the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/base/geometry.h"
#include "engine/rendering/semantics/semantics_handle.h"
#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

class EventLoop;
class ViewContent;

// How a node presents itself; the platforms map each to their own role or control type.
enum class AccessibleRole {
  window,  // the root: the view itself
  button,
  heading,  // a header: the title of what follows it
  text,     // a label and nothing below it
  group,    // anything else that holds other nodes
};

struct AccessibilityChanges {
  std::vector<SemanticsId> added{};
  std::vector<SemanticsId> removed{};
  std::vector<SemanticsId> changed{};
  // Nodes whose list of children differs (the parent of an added or removed node).
  std::vector<SemanticsId> childrenChanged{};
  // Live regions that appeared, or whose label changed: assistive technology says them
  // without the user going there (announcementOf()).
  std::vector<SemanticsId> announced{};
  // The keyboard focus moved to `focus` (none: nothing has it).
  bool focusMoved = false;
  SemanticsId focus = kNoSemanticsId;

  bool isEmpty() const {
    return added.empty() && removed.empty() && changed.empty() && childrenChanged.empty() && announced.empty() &&
           !focusMoved;
  }
};

class AccessibilityBridge {
 public:
  using Listener = std::function<void(const AccessibilityChanges&)>;

  // `loop` runs the actions (invoke()) as tasks of their own.
  explicit AccessibilityBridge(EventLoop& loop);
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  // The content whose tree this is (the engine sets it; null: none). A new content starts a
  // new tree: an active bridge reports every old node removed and builds the new one.
  void setContent(ViewContent* content);

  // Turns the tree on, once, and keeps it on for every content to come; later calls do
  // nothing. False when there is no content that has semantics (yet).
  bool activate();
  void deactivate();
  bool active() const { return handle_.has_value(); }

  // The platform's listener; null stops. `gone` runs when the bridge itself goes away (the
  // engine ends), so that platform objects that point at it let go.
  void setListener(Listener listener, std::function<void()> gone = {}) {
    listener_ = std::move(listener);
    gone_ = std::move(gone);
  }

  // The tree as of the last frame; null while inactive or before the first frame built it.
  const SemanticsTree* tree() const;
  const SemanticsNode* find(SemanticsId id) const;
  SemanticsId rootId() const;
  SemanticsId focus() const { return focus_; }

  static AccessibleRole roleOf(const SemanticsNode& node, bool isRoot);
  AccessibleRole roleOf(const SemanticsNode& node) const { return roleOf(node, node.id == rootId()); }
  // What a reader calls the node: its label, else its tooltip.
  static std::string nameOf(const SemanticsNode& node);
  // What a live region says: its name, else the names below it in reading order, one per line.
  std::string announcementOf(SemanticsId id) const;
  // The node's rect in the view's physical pixels.
  Rect rectInView(const SemanticsNode& node, double devicePixelRatio) const;
  // The deepest node whose rect holds `logical` (the view's logical pixels), later siblings
  // first (they paint above); none when the root does not hold it.
  SemanticsId nodeAt(Offset logical) const;

  // Activates the node as a tap would, in a task of its own soon after this call (a platform
  // may call this from inside its own message handling). False when the node is not in the
  // tree or has no tap action.
  bool invoke(SemanticsId id);

 private:
  bool start();
  void stop();
  void treeChanged(const SemanticsUpdate& update);
  void focusChanged();
  void emit(AccessibilityChanges& changes);

  EventLoop& loop_;
  ViewContent* content_ = nullptr;
  std::optional<SemanticsHandle> handle_;
  Listenable* focusSource_ = nullptr;
  ListenerId focusListener_ = 0;
  // What each node held when the platform last heard of it: to tell what a change means.
  std::unordered_map<SemanticsId, SemanticsNode> known_;
  SemanticsId focus_ = kNoSemanticsId;
  Listener listener_;
  std::function<void()> gone_;
  bool wanted_ = false;      // activated: follows a new content too
  bool firstBuild_ = false;  // the build after activate(): nothing in it is news
  // Actions posted to the loop ask this before they run.
  std::shared_ptr<AccessibilityBridge*> self_ = std::make_shared<AccessibilityBridge*>(this);
};

}  // namespace ve
