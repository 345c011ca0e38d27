#pragma once
// Memory for large pixel buffers. A frame at 2560 x 1440 spans thousands of 4 KiB pages, more
// than the processor's TLB holds, so drawing down it pays a page-table walk on nearly every
// row (a costly one under virtualization). Where the system offers transparent huge pages
// (Linux), blocks of kLargePageThreshold bytes and more are aligned to 2 MiB and asked to be
// backed by huge pages; everywhere else, and for smaller blocks, this is the plain allocator.
// Deallocation must be given the size that was allocated.
#include <cstddef>

namespace ve {

namespace large_pages {
inline constexpr size_t kThreshold = size_t(4) << 20;
void* allocate(size_t bytes);
void deallocate(void* p, size_t bytes) noexcept;
}  // namespace large_pages

// A standard allocator over large_pages, for containers of pixels.
template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(large_pages::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { large_pages::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace ve
