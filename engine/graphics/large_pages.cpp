#include "engine/graphics/large_pages.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ve::large_pages {

namespace {
#if defined(__linux__)
constexpr size_t kHugePage = size_t(2) << 20;
#endif
}  // namespace

void* allocate(size_t bytes) {
#if defined(__linux__)
  if (bytes >= kThreshold) {
    // Whole huge pages only: the kernel backs an aligned 2 MiB range with one page.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, rounded) != 0 || !p) throw std::bad_alloc();
    // Only a hint: where huge pages are off or exhausted, the memory stays in small pages.
    (void)madvise(p, rounded, MADV_HUGEPAGE);
    return p;
  }
#endif
  return ::operator new(bytes);
}

void deallocate(void* p, size_t bytes) noexcept {
#if defined(__linux__)
  if (bytes >= kThreshold) {
    std::free(p);
    return;
  }
#endif
  ::operator delete(p);
}

}  // namespace ve::large_pages
