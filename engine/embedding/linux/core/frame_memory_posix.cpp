// The POSIX half of FrameMemory.
#include <sys/mman.h>

#include <cstdint>

#include "engine/embedding/frame_memory_p.h"

namespace ve::frame_pages {

void* map(size_t bytes) {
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
  return aligned;
}

void unmap(void* pages, size_t bytes) { munmap(pages, bytes); }

}  // namespace ve::frame_pages
