/*
 * Decides how large a frame may be and how many pixels to hold for it, and keeps the block of
 * pages that holds them. FrameMemory::reserve asks frameCapacityFor first and maps pages only when
 * the answer differs from what it holds. A replaced block is gone, so pointers to it must be
 * renewed.
 */
#include "engine/embedding/frame_memory.h"

#include <algorithm>
#include <cmath>

#include "engine/embedding/frame_memory_p.h"

namespace ve {
namespace {

using frame_pages::kLargePageBytes;
constexpr size_t kLargePagePixels = kLargePageBytes / sizeof(uint32_t);

}  // namespace

FrameSize affordableFrameSize(int width, int height) {
  FrameSize s{std::clamp(width, 0, kMaxFrameSide), std::clamp(height, 0, kMaxFrameSide)};
  const double pixels = double(s.width) * double(s.height);
  if (pixels <= double(kMaxFramePixels)) return s;
  // The same shape, scaled down; flooring keeps it within the limit (the loop below takes off
  // a row where rounding did not).
  const double scale = std::sqrt(double(kMaxFramePixels) / pixels);
  // The small addition keeps an exact result from being floored one too low: 23200 scales to 8192,
  // not 8191.
  s.width = std::max(1, int(std::floor(s.width * scale + 1e-6)));
  s.height = std::max(1, int(std::floor(s.height * scale + 1e-6)));
  while (size_t(s.width) * size_t(s.height) > kMaxFramePixels) --s.height;
  return s;
}

size_t frameCapacityFor(size_t pixels, size_t capacity) {
  // With five large pages held, a two-page frame keeps them; a one-page frame is below 1.25 pages
  // and gets two.
  if (pixels <= capacity && pixels >= capacity / 4) return capacity;
  const size_t wanted = pixels + pixels / 4;
  return (wanted + kLargePagePixels - 1) / kLargePagePixels * kLargePagePixels;
}

uint32_t* FrameMemory::reserve(size_t pixels) {
  const size_t capacity = frameCapacityFor(pixels, capacity_);
  if (pixels_ && capacity == capacity_) return pixels_;
  release();
  if (capacity == 0 || capacity > SIZE_MAX / sizeof(uint32_t) - kLargePageBytes) return nullptr;
  const size_t bytes = capacity * sizeof(uint32_t);
  void* memory = frame_pages::map(bytes);
  if (!memory) return nullptr;
  pixels_ = static_cast<uint32_t*>(memory);
  mappedBytes_ = bytes;
  capacity_ = capacity;
  return pixels_;
}

void FrameMemory::release() {
  if (!pixels_) return;
  frame_pages::unmap(pixels_, mappedBytes_);
  pixels_ = nullptr;
  capacity_ = 0;
  mappedBytes_ = 0;
}

}  // namespace ve
