// The Windows half of FrameMemory.
#include <windows.h>

#include "engine/embedding/frame_memory_p.h"

namespace ve::frame_pages {

void* map(size_t bytes) {
  // Committed pages are zeroed by the system when first touched, as on Linux.
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap(void* pages, size_t) { VirtualFree(pages, 0, MEM_RELEASE); }

}  // namespace ve::frame_pages
