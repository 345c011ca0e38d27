#pragma once
// A buffer of 32-bit premultiplied ARGB pixels (0xAARRGGBB in a uint32_t), rows packed with
// stride == width. A default-constructed buffer is empty and allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/graphics/large_pages.h"

namespace ve {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height);  // cleared to transparent; negative sizes give an empty buffer

  int width() const { return width_; }
  int height() const { return height_; }
  bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }
  uint32_t* row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }

  // Premultiplied value at (x, y); 0 outside the buffer.
  uint32_t pixel(int x, int y) const;
  // The straight (un-premultiplied) colour at (x, y); transparent outside the buffer.
  Color colorAt(int x, int y) const;

  void resize(int width, int height);  // contents are cleared
  void clear(Color c);

  bool operator==(const PixelBuffer&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t, LargePageAllocator<uint32_t>> pixels_;  // frame-sized ones on huge pages
};

// Conversions between straight and premultiplied 0xAARRGGBB.
uint32_t premultiply(Color c);
Color unpremultiply(uint32_t premultiplied);

}  // namespace ve
