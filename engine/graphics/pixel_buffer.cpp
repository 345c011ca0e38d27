#include "engine/graphics/pixel_buffer.h"

#include <algorithm>

namespace ve {

PixelBuffer::PixelBuffer(int width, int height) { resize(width, height); }

uint32_t PixelBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

Color PixelBuffer::colorAt(int x, int y) const { return unpremultiply(pixel(x, y)); }

void PixelBuffer::resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), 0u);
}

void PixelBuffer::clear(Color c) { std::fill(pixels_.begin(), pixels_.end(), premultiply(c)); }

uint32_t premultiply(Color c) {
  uint32_t a = uint32_t(c.alpha());
  if (a == 255) return c.argb;
  if (a == 0) return 0;
  auto mul = [a](uint32_t ch) { uint32_t t = ch * a + 128; return (t + (t >> 8)) >> 8; };
  return (a << 24) | (mul(uint32_t(c.red())) << 16) | (mul(uint32_t(c.green())) << 8) | mul(uint32_t(c.blue()));
}

Color unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return Color(p);
  if (a == 0) return Color(0);
  auto div = [a](uint32_t ch) { return std::min<uint32_t>(255, (ch * 255 + a / 2) / a); };
  return Color((a << 24) | (div((p >> 16) & 0xff) << 16) | (div((p >> 8) & 0xff) << 8) | div(p & 0xff));
}

}  // namespace ve
