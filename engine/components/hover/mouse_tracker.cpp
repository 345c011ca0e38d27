#include "engine/components/hover/mouse_tracker.h"

#include <algorithm>

#include "engine/rendering/render_mouse_region.h"

namespace ve {

namespace {

using Callback = MouseRegionCallbacks::Callback;

void call(const Callback& callback, const PointerEvent& event) {
  if (!callback) return;
  // Copied: the callback may replace the region's callbacks (a rebuild) while it runs.
  Callback copy = callback;
  copy(event);
}

}  // namespace

bool MouseTracker::Region::usable() const { return !alive.expired() && box->attached(); }

bool MouseTracker::Region::sameAs(const Region& other) const {
  // By the liveness token, not the address: a new region may take a destroyed one's memory.
  return !alive.owner_before(other.alive) && !other.alive.owner_before(alive);
}

MouseTracker::MouseTracker(HitTester hitTest, CursorListener cursorChanged)
    : hitTest_(std::move(hitTest)), cursorChanged_(std::move(cursorChanged)) {}

void MouseTracker::update(const PointerEvent& event, const HitTestResult& path) {
  if (event.kind == PointerDeviceKind::touch) return;
  if (event.kind == PointerDeviceKind::mouse) cursorDevice_ = event.pointerId;
  if (event.phase == PointerPhase::remove) {
    auto it = devices_.find(event.pointerId);
    if (it == devices_.end()) return;
    transition(it->second, {}, event);
    devices_.erase(event.pointerId);
    return;
  }
  std::vector<Region> now;
  for (const HitTestEntry& entry : path.path()) {
    if (auto* region = dynamic_cast<RenderMouseRegion*>(entry.target); region && entry.isAlive()) {
      now.push_back({region, entry.alive});
    }
  }
  Device& device = devices_[event.pointerId];
  device.last = event;
  transition(device, std::move(now), event);
  updateCursor();
}

void MouseTracker::refresh() {
  // Copied ids: a callback may move or remove pointers.
  std::vector<int64_t> ids;
  for (const auto& [id, device] : devices_) ids.push_back(id);
  for (int64_t id : ids) {
    auto it = devices_.find(id);
    if (it == devices_.end()) continue;
    PointerEvent event = it->second.last;
    HitTestResult path = hitTest_(event.position);
    update(event, path);
  }
  updateCursor();
}

void MouseTracker::clear() { devices_.clear(); }

void MouseTracker::transition(Device& device, std::vector<Region> now, const PointerEvent& event) {
  std::vector<Region> before = std::move(device.regions);
  device.regions = now;
  auto contains = [](const std::vector<Region>& list, const Region& r) {
    return std::any_of(list.begin(), list.end(), [&](const Region& x) { return x.sameAs(r); });
  };
  // Each callback may change the tree: every region is checked for life just before its call.
  for (const Region& r : before) {
    if (!contains(now, r) && r.usable()) call(r.box->callbacks().onExit, event);
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (!contains(before, *it) && it->usable()) call(it->box->callbacks().onEnter, event);
  }
}

void MouseTracker::updateCursor() {
  MouseCursor cursor = MouseCursor::basic;
  auto it = devices_.find(cursorDevice_);
  if (it == devices_.end()) return;  // the mouse is outside: what it shows there is not ours
  for (const Region& r : it->second.regions) {
    if (r.usable() && r.box->cursor() != MouseCursor::defer) {
      cursor = r.box->cursor();
      break;
    }
  }
  if (cursorTold_ && cursor == cursor_) return;
  cursor_ = cursor;
  cursorTold_ = true;
  if (cursorChanged_) cursorChanged_(cursor);
}

}  // namespace ve
