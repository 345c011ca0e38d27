#pragma once
// What every window view decides the same way, whatever its window system: how large a frame a
// window gets, which pixels a present covers, how long the loop may sleep, and which lifecycle
// state the window's condition means. The views (win32/, linux/x11/) keep only what their
// window system says and does.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/duration.h"
#include "engine/base/geometry.h"
#include "engine/components/lifecycle/app_lifecycle_state.h"
#include "engine/embedding/view_frame.h"

namespace ve {

// Gives `frame` the size a window of width x height can afford (affordableFrameSize()), in
// memory from `memoryFor` (null: none to be had). Where the system has less memory than the
// limit allows, a smaller frame (about half the area each time) rather than none.
void resizeFrameForWindow(ViewFrame& frame, int width, int height,
                          const std::function<uint32_t*(int width, int height)>& memoryFor);

// The whole pixels [x0, x1) x [y0, y1) of the frame that a present of `dirty` covers, rounded
// outwards; the frame takes them as presented. None when `dirty` misses the frame.
struct PixelArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::optional<PixelArea> takePresented(ViewFrame& frame, const Rect& dirty);

// The engine's next deadline (none: until an event) as the whole milliseconds to sleep, rounded
// up, so that the loop does not wake a moment early and spin.
std::optional<int64_t> sleepMilliseconds(std::optional<Duration> wait);

// A window's condition as the window system tells it.
struct WindowCondition {
  bool minimized = false;  // iconic: paused
  bool hidden = false;     // withdrawn after having been shown
  bool focused = true;     // until told otherwise: the window is made to be used
};
AppLifecycleState lifecycleOf(const WindowCondition& window);

}  // namespace ve
