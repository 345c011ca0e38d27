// The X11 view's frames: the buffer the engine paints, sized to the window, and what of it goes
// to the window when (see X11FramePresenter for how).
#include <algorithm>
#include <optional>

#include "engine/embedding/frame_memory.h"
#include "engine/embedding/linux/x11/x11_frame_presenter.h"
#include "engine/embedding/linux/x11/x11_view.h"
#include "engine/embedding/view_policy.h"

namespace ve {

bool X11View::sharesMemory() const { return presenter_->sharesMemory(); }

PixelBuffer& X11View::buffer() {
  // The server may still be copying the last frame out of shared memory.
  presenter_->finishReading();
  return frame_.buffer();
}

void X11View::applyWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  const FrameSize size = affordableFrameSize(width, height);
  if (size.width == frame_.width() && size.height == frame_.height() && frame_.width() > 0) return;
  resizeFrameForWindow(frame_, width, height, [this](int w, int h) { return presenter_->frameMemory(w, h); });
  metrics_.physicalSize = Size(frame_.width(), frame_.height());
}

void X11View::present(const Rect& dirty) {
  const std::optional<PixelArea> area = takePresented(frame_, dirty);
  // A hidden window shows nothing: the expose that comes with showing it sends the frame.
  if (!area || !viewable_) return;
  upload(area->x0, area->y0, area->x1, area->y1);
}

void X11View::expose(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (exposedX0_ >= exposedX1_) {
    exposedX0_ = x, exposedY0_ = y, exposedX1_ = x + w, exposedY1_ = y + h;
    return;
  }
  exposedX0_ = std::min(exposedX0_, x), exposedY0_ = std::min(exposedY0_, y);
  exposedX1_ = std::max(exposedX1_, x + w), exposedY1_ = std::max(exposedY1_, y + h);
}

void X11View::upload(int x0, int y0, int x1, int y1) {
  // What the window system asked to see again goes up with the frame's change, in one request.
  if (exposedX0_ < exposedX1_) {
    if (x0 >= x1 || y0 >= y1) {
      x0 = exposedX0_, y0 = exposedY0_, x1 = exposedX1_, y1 = exposedY1_;
    } else {
      x0 = std::min(x0, exposedX0_), y0 = std::min(y0, exposedY0_);
      x1 = std::max(x1, exposedX1_), y1 = std::max(y1, exposedY1_);
    }
    exposedX0_ = exposedX1_ = 0;
  }
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, windowWidth_), y1 = std::min(y1, windowHeight_);
  if (x0 >= x1 || y0 >= y1) return;
  ++uploads_;
  const int fw = frame_.width(), fh = frame_.height();
  const int fx1 = std::min(x1, fw), fy1 = std::min(y1, fh);
  if (x0 < fx1 && y0 < fy1) presenter_->present(frame_.buffer(), x0, y0, fx1 - x0, fy1 - y0);
  // Beyond a frame smaller than its window.
  if (x1 > fw) presenter_->fillOutside(std::max(x0, fw), y0, x1 - std::max(x0, fw), y1 - y0);
  if (y1 > fh && x0 < fx1) presenter_->fillOutside(x0, std::max(y0, fh), fx1 - x0, y1 - std::max(y0, fh));
}

void X11View::flushExposed() {
  if (exposedX0_ >= exposedX1_ || !viewable_) return;
  frame_.define();  // nothing painted a resized frame yet (no content): transparent black
  upload(0, 0, 0, 0);
}

}  // namespace ve
