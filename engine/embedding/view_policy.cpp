/*
 * Four small decisions a window view asks for, each worked out from its arguments alone except
 * that the first two also update the frame passed in.
 */
#include "engine/embedding/view_policy.h"

#include <chrono>
#include <cmath>

#include "engine/embedding/frame_memory.h"

namespace ve {

void resizeFrameForWindow(ViewFrame& frame, int width, int height,
                          const std::function<uint32_t*(int width, int height)>& memoryFor) {
  FrameSize size = affordableFrameSize(width, height);
  uint32_t* memory = nullptr;
  while (size.width > 0 && size.height > 0 && !(memory = memoryFor(size.width, size.height))) {
    // Truncating division guarantees an end: a side of 1 becomes 0 and the loop stops with null
    // memory. With room for 1600 pixels, 100 x 60 goes to 70 x 42, then to 49 x 29, which fits.
    size = {size.width * 7 / 10, size.height * 7 / 10};
  }
  frame.resize(memory, size.width, size.height);
}

std::optional<PixelArea> takePresented(ViewFrame& frame, const Rect& dirty) {
  // Clipping comes before rounding: the frame's edges are whole numbers, so rounding outwards
  // cannot leave the frame.
  const Rect r = dirty.intersect(Rect(0, 0, frame.width(), frame.height()));
  if (r.isEmpty()) return std::nullopt;
  const PixelArea area{int(std::floor(r.left)), int(std::floor(r.top)), int(std::ceil(r.right)),
                       int(std::ceil(r.bottom))};
  frame.presented(area.x0, area.y0, area.x1, area.y1);
  return area;
}

std::optional<int64_t> sleepMilliseconds(std::optional<Duration> wait) {
  if (!wait) return std::nullopt;
  return std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
}

AppLifecycleState lifecycleOf(const WindowCondition& window) {
  return window.minimized ? AppLifecycleState::paused
         : window.hidden  ? AppLifecycleState::hidden
         : window.focused ? AppLifecycleState::resumed
                          : AppLifecycleState::inactive;
}

}  // namespace ve
