#pragma once
// Which mouse regions (RenderMouseRegion) lie under each mouse or hovering pen, and the cursor
// they ask for. The binding feeds it every event of such a pointer with the hit path at the
// event's position, and calls refresh() after each frame that changed something, so that a
// region moving under a pointer that stands still is entered or left as well.
//
// - Enter and exit: on each update the regions that are no longer under the pointer get
//   onExit, front-most first, then those newly under it get onEnter, outermost first.
// - A region that leaves the tree while a pointer is over it is dropped silently: no onExit.
//   It goes because its owner is being torn down, which must not be called back then.
// - The pointer leaving the view (a remove event) exits every region it was over.
// - Touch contacts do not hover: their events are ignored.
// - The cursor is that of the front-most region under the mouse that asks for one (not
//   `defer`), the arrow where none does. cursorChanged runs when it differs from the last one
//   told, and once for the first mouse event.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/rendering/hit_testing.h"
#include "engine/rendering/mouse_cursor.h"

namespace ve {

class RenderMouseRegion;

class MouseTracker {
 public:
  using HitTester = std::function<HitTestResult(Offset)>;
  using CursorListener = std::function<void(MouseCursor)>;
  MouseTracker(HitTester hitTest, CursorListener cursorChanged);
  MouseTracker(const MouseTracker&) = delete;
  MouseTracker& operator=(const MouseTracker&) = delete;

  // An event in logical pixels and the hit path at its position.
  void update(const PointerEvent& event, const HitTestResult& path);
  // Hit tests every tracked pointer again where it last was.
  void refresh();
  // Forgets every pointer without calling anyone (the tree is going away).
  void clear();

  bool isTracking() const { return !devices_.empty(); }
  MouseCursor cursor() const { return cursor_; }

 private:
  struct Region {
    RenderMouseRegion* box = nullptr;
    std::weak_ptr<const void> alive;
    bool usable() const;
    bool sameAs(const Region& other) const;
  };
  struct Device {
    PointerEvent last;
    std::vector<Region> regions;  // front-most first
  };

  void transition(Device& device, std::vector<Region> now, const PointerEvent& event);
  void updateCursor();

  HitTester hitTest_;
  CursorListener cursorChanged_;
  std::map<int64_t, Device> devices_;
  int64_t cursorDevice_ = -1;  // the mouse that moved last, whose regions decide the cursor
  MouseCursor cursor_ = MouseCursor::basic;
  bool cursorTold_ = false;
};

}  // namespace ve
