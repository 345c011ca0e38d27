#pragma once
// Memory for a window view's frames, lent to its pixel buffer (PixelBuffer::useMemory).
//
// A resized frame is painted whole by the engine, so this memory is never cleared: fresh pages
// come from the system zeroed and untouched, and the paint is the first to touch them. It grows
// with spare capacity, so a window dragged larger does not get fresh pages at every step, and
// keeps its block when the frame shrinks (down to a quarter). On Linux it asks for large pages
// where the system allows them: a frame then takes a few page faults to fill instead of
// hundreds.
#include <cstddef>
#include <cstdint>

namespace ve {

// The largest frame a view draws for a window of width x height: the window's size while its
// frame costs at most kMaxFramePixels (a 256 MiB buffer, an 8K screen twice over), else a
// smaller frame of the same shape that does. Sides are kept under 2^15, the largest a window system draws in one
// request. A window larger than its frame shows the frame in its top-left corner.
struct FrameSize {
  int width = 0;
  int height = 0;
  bool operator==(const FrameSize&) const = default;
};
inline constexpr size_t kMaxFramePixels = size_t(1) << 26;
inline constexpr int kMaxFrameSide = (1 << 15) - 1;
FrameSize affordableFrameSize(int width, int height);

// How many pixels to hold for a frame of `pixels` when `capacity` are held now: the same
// block while it is large enough and not four times too large, else the frame plus a quarter,
// rounded up to whole large pages.
size_t frameCapacityFor(size_t pixels, size_t capacity);

class FrameMemory {
 public:
  FrameMemory() = default;
  ~FrameMemory() { release(); }
  FrameMemory(const FrameMemory&) = delete;
  FrameMemory& operator=(const FrameMemory&) = delete;

  // Memory for at least `pixels` pixels, the current block when it fits (contents kept), or
  // null when the system has none to give (nothing is held then).
  [[nodiscard]] uint32_t* reserve(size_t pixels);
  uint32_t* data() const { return pixels_; }
  size_t capacity() const { return capacity_; }
  void release();

 private:
  uint32_t* pixels_ = nullptr;
  size_t capacity_ = 0;  // pixels
  size_t mappedBytes_ = 0;
};

}  // namespace ve
