#pragma once
// A buffer of 32-bit premultiplied ARGB pixels (0xAARRGGBB in a uint32_t), rows packed with
// stride == width. A default-constructed buffer is empty and allocates nothing.
//
// The pixels live in the buffer's own memory, or in memory a platform view lends it
// (useMemory(): frame memory shared with the window system, or kept with spare capacity across
// resizes). A copy always owns its pixels; resize() goes back to the buffer's own memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/graphics/large_pages.h"

namespace ve {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height);  // cleared to transparent; negative sizes give an empty buffer
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
  uint32_t* data() { return pixels_; }
  const uint32_t* data() const { return pixels_; }
  uint32_t* row(int y) { return pixels_ + size_t(y) * size_t(width_); }
  const uint32_t* row(int y) const { return pixels_ + size_t(y) * size_t(width_); }

  // Premultiplied value at (x, y); 0 outside the buffer.
  uint32_t pixel(int x, int y) const;
  // The straight (un-premultiplied) colour at (x, y); transparent outside the buffer.
  Color colorAt(int x, int y) const;

  // Contents are cleared. The buffer's own memory is kept for a smaller size, unless it is
  // four times the new size or more: then it goes back and a block of the new size is taken.
  void resize(int width, int height);
  void clear(Color c);

  // Shows `memory` as a width x height buffer, contents as they are (undefined for fresh
  // memory: for a caller about to paint all of it). The memory holds at least width * height
  // pixels and is the lender's, who keeps it alive and unchanged by others while lent; the
  // buffer's own memory is released. Sizes of 0 or less give an empty buffer.
  void useMemory(uint32_t* memory, int width, int height);

  // Pixels the buffer's own memory holds (none while it shows lent memory).
  size_t capacity() const { return own_.capacity(); }

  // Same size and pixels.
  bool operator==(const PixelBuffer& other) const;

 private:
  size_t size() const { return size_t(width_) * size_t(height_); }

  int width_ = 0;
  int height_ = 0;
  uint32_t* pixels_ = nullptr;  // own_.data(), or lent memory
  std::vector<uint32_t, LargePageAllocator<uint32_t>> own_;  // frame-sized ones on huge pages
};

// Conversions between straight and premultiplied 0xAARRGGBB.
uint32_t premultiply(Color c);
Color unpremultiply(uint32_t premultiplied);

}  // namespace ve
