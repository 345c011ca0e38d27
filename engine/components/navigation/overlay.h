#pragma once
// An overlay: entries stacked in order, the last on top, each built by its own builder. Routes
// put their pages in an overlay; banners and drag feedback float above them in entries of
// their own.
//
// An opaque entry hides what lies below it: entries below are not painted or hit, and those
// that do not maintain their state leave the tree until it goes. Entries that are not opaque
// (a popup, a banner) keep the entries below them painted and alive.
//
// Entries are shared: the code that inserted one keeps it to remove it or rebuild it later.
// An entry belongs to at most one overlay at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/components/core/stateful.h"

namespace ve {

class OverlayState;
class RenderBox;

class OverlayEntry {
 public:
  using Build = std::function<ComponentRef(BuildContext&)>;
  explicit OverlayEntry(Build builder, bool opaque = false, bool maintainState = false);
  ~OverlayEntry();
  OverlayEntry(const OverlayEntry&) = delete;
  OverlayEntry& operator=(const OverlayEntry&) = delete;

  bool opaque() const { return opaque_; }
  // Changing it rebuilds the overlay: the entries below may come or go.
  void setOpaque(bool opaque);
  bool maintainState() const { return maintainState_; }
  void setMaintainState(bool maintainState);

  // The overlay it is in, or null.
  OverlayState* overlay() const { return overlay_; }
  // Whether its content is built in an overlay now (false while hidden below an opaque entry
  // without maintaining its state).
  bool mounted() const { return view_ != nullptr; }
  // Takes it out of its overlay; its content leaves the tree in the overlay's next build.
  // Does nothing when it is in none.
  void remove();
  // Builds its content again in the next frame (the builder reads changed state).
  void markNeedsBuild();

 private:
  friend class OverlayState;
  friend class OverlayEntryViewState;
  Build builder_;
  uint64_t serial_;  // keys its place: unlike its address, never reused by a later entry
  bool opaque_;
  bool maintainState_;
  OverlayState* overlay_ = nullptr;
  StateBase* view_ = nullptr;
};

using OverlayEntryRef = std::shared_ptr<OverlayEntry>;

class Overlay : public StatefulComponent {
 public:
  explicit Overlay(std::vector<OverlayEntryRef> initialEntries = {}, Key key = {})
      : StatefulComponent(std::move(key)), initialEntries(std::move(initialEntries)) {}
  // Read once, when the overlay is first built; later changes go through its state.
  const std::vector<OverlayEntryRef> initialEntries;
  std::shared_ptr<StateBase> createState() const override;

  // The nearest overlay that encloses `context`, or null.
  static OverlayState* of(const BuildContext& context);
  // The outermost one, or null.
  static OverlayState* rootOf(const BuildContext& context);
};

// Where an inserted entry goes: above all others by default.
struct OverlayPosition {
  const OverlayEntry* above = nullptr;  // directly above this entry
  const OverlayEntry* below = nullptr;  // directly below this entry (when `above` is null)
};

class OverlayState : public State<Overlay> {
 public:
  const std::vector<OverlayEntryRef>& entries() const { return entries_; }
  // Inserts `entry` (taking it out of any overlay it is in). A reference entry that is not in
  // this overlay counts as none: the entry goes on top.
  void insert(OverlayEntryRef entry, OverlayPosition where = {});
  void insertAll(const std::vector<OverlayEntryRef>& entries, OverlayPosition where = {});
  // Takes `entry` out; false when it was not in this overlay.
  bool remove(OverlayEntry& entry);
  // The overlay's render box (null before it is built); its top-left in global coordinates
  // is renderBox()->localToGlobal({}).
  RenderBox* renderBox() const;

 protected:
  void initState() override;
  void dispose() override;
  ComponentRef build(BuildContext& context) override;

 private:
  friend class OverlayEntry;
  size_t insertionIndex(OverlayPosition where) const;
  void adopt(const OverlayEntryRef& entry);

  std::vector<OverlayEntryRef> entries_;  // bottom first
};

}  // namespace ve
