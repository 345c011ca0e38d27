#include "engine/embedding/frame_memory.h"

#include <algorithm>
#include <cmath>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace ve {
namespace {

constexpr size_t kLargePageBytes = size_t(2) << 20;
constexpr size_t kLargePagePixels = kLargePageBytes / sizeof(uint32_t);

}  // namespace

FrameSize affordableFrameSize(int width, int height) {
  FrameSize s{std::clamp(width, 0, kMaxFrameSide), std::clamp(height, 0, kMaxFrameSide)};
  const double pixels = double(s.width) * double(s.height);
  if (pixels <= double(kMaxFramePixels)) return s;
  // The same shape, scaled down; flooring keeps it within the limit (the loop below takes off
  // a row where rounding did not).
  const double scale = std::sqrt(double(kMaxFramePixels) / pixels);
  s.width = std::max(1, int(std::floor(s.width * scale + 1e-6)));
  s.height = std::max(1, int(std::floor(s.height * scale + 1e-6)));
  while (size_t(s.width) * size_t(s.height) > kMaxFramePixels) --s.height;
  return s;
}

size_t frameCapacityFor(size_t pixels, size_t capacity) {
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
#ifdef _WIN32
  // Committed pages are zeroed by the system when first touched, as on Linux.
  void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!memory) return nullptr;
  pixels_ = static_cast<uint32_t*>(memory);
  mappedBytes_ = bytes;
#else
  // Large pages need an aligned start: map a large page more and trim both ends.
  const size_t mapped = bytes + kLargePageBytes;
  void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  auto* start = static_cast<char*>(memory);
  auto* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kLargePageBytes - 1) &
                                          ~uintptr_t(kLargePageBytes - 1));
  if (aligned > start) munmap(start, size_t(aligned - start));
  char* end = start + mapped;
  if (end > aligned + bytes) munmap(aligned + bytes, size_t(end - (aligned + bytes)));
#ifdef MADV_HUGEPAGE
  madvise(aligned, bytes, MADV_HUGEPAGE);  // a hint: refused where large pages are off
#endif
  pixels_ = reinterpret_cast<uint32_t*>(aligned);
  mappedBytes_ = bytes;
#endif
  capacity_ = capacity;
  return pixels_;
}

void FrameMemory::release() {
  if (!pixels_) return;
#ifdef _WIN32
  VirtualFree(pixels_, 0, MEM_RELEASE);
#else
  munmap(pixels_, mappedBytes_);
#endif
  pixels_ = nullptr;
  capacity_ = 0;
  mappedBytes_ = 0;
}

}  // namespace ve
