#pragma once
// A window view's frame: the pixel buffer the engine paints, over memory the view lends it
// (FrameMemory, or memory shared with the window system), and whether its pixels are defined.
// After a resize they are not: nothing clears the memory, because the engine paints a resized
// frame whole. Should it paint only part of one, or should the window system ask to see a frame
// the engine has not painted yet, what is undefined is cleared to transparent black then.
#include <cstdint>

#include "engine/graphics/pixel_buffer.h"

namespace ve {

class ViewFrame {
 public:
  PixelBuffer& buffer() { return buffer_; }
  const PixelBuffer& buffer() const { return buffer_; }
  int width() const { return buffer_.width(); }
  int height() const { return buffer_.height(); }
  bool isDefined() const { return defined_; }

  // The frame becomes width x height pixels of `memory` (null or an empty size: no frame),
  // pixels undefined.
  void resize(uint32_t* memory, int width, int height);
  // The engine presents the part [x0, x1) x [y0, y1): a frame that was undefined is defined
  // from now on, anything outside that part cleared.
  void presented(int x0, int y0, int x1, int y1);
  // Before the frame is shown without the engine painting it first: defines it by clearing.
  void define();

 private:
  PixelBuffer buffer_;
  bool defined_ = false;
};

}  // namespace ve
