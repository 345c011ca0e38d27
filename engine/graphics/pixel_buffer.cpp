/*
 * Manages where a pixel buffer's memory comes from and converts colours to and from its
 * premultiplied form. Drawing and reading go through pixels_, which points either into own_ or at
 * lent memory, so each operation that changes own_ must also reset pixels_. An empty buffer has
 * zero sizes and a null pointer, which makes size() 0 and turns clear() and comparison into
 * no-ops.
 */
#include "engine/graphics/pixel_buffer.h"

#include <algorithm>
#include <utility>

namespace ve {

PixelBuffer::PixelBuffer(int width, int height) { resize(width, height); }

PixelBuffer::PixelBuffer(const PixelBuffer& other)
    : width_(other.width_), height_(other.height_), own_(other.pixels_, other.pixels_ + other.size()) {
  // Set here because pixels_ is declared before own_ and so is initialised before the vector
  // exists.
  pixels_ = own_.data();
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  // The copy is complete before the move assignment replaces anything, so a failed allocation
  // leaves this buffer as it was.
  if (this != &other) *this = PixelBuffer(other);
  return *this;
}

// Moving a vector keeps its elements where they are, so pixels_ stays valid in either case.
PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::exchange(other.pixels_, nullptr)),
      own_(std::move(other.own_)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::exchange(other.pixels_, nullptr);
    own_ = std::move(other.own_);
    other.own_.clear();
  }
  return *this;
}

bool PixelBuffer::operator==(const PixelBuffer& other) const {
  return width_ == other.width_ && height_ == other.height_ && std::equal(pixels_, pixels_ + size(), other.pixels_);
}

uint32_t PixelBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

Color PixelBuffer::colorAt(int x, int y) const { return unpremultiply(pixel(x, y)); }

void PixelBuffer::resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    own_ = decltype(own_)();
    pixels_ = nullptr;
    return;
  }
  width_ = width;
  height_ = height;
  // One large frame must not keep its memory for every smaller one after it: a block four
  // times the new size or more goes back (the rule frame memory follows too).
  if (own_.capacity() / 4 >= size()) own_ = decltype(own_)();
  own_.assign(size(), 0u);
  pixels_ = own_.data();
}

void PixelBuffer::useMemory(uint32_t* memory, int width, int height) {
  own_ = decltype(own_)();
  if (!memory || width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pixels_ = nullptr;
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = memory;
}

void PixelBuffer::clear(Color c) { std::fill(pixels_, pixels_ + size(), premultiply(c)); }

uint32_t premultiply(Color c) {
  uint32_t a = uint32_t(c.alpha());
  if (a == 255) return c.argb;
  if (a == 0) return 0;
  // Red 179 at alpha 128 gives t = 23040 and a result of 90.
  auto mul = [a](uint32_t ch) { uint32_t t = ch * a + 128; return (t + (t >> 8)) >> 8; };
  return (a << 24) | (mul(uint32_t(c.red())) << 16) | (mul(uint32_t(c.green())) << 8) | mul(uint32_t(c.blue()));
}

Color unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return Color(p);
  if (a == 0) return Color(0);
  // Going back, 90 at alpha 128 gives 179. The clamp keeps a channel larger than its alpha from
  // spilling into the next one.
  auto div = [a](uint32_t ch) { return std::min<uint32_t>(255, (ch * 255 + a / 2) / a); };
  return Color((a << 24) | (div((p >> 16) & 0xff) << 16) | (div((p >> 8) & 0xff) << 8) | div(p & 0xff));
}

}  // namespace ve
