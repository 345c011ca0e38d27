#pragma once
// Between FrameMemory and the platform's half of it (win32/core/frame_memory_win32.cpp,
// linux/core/frame_memory_posix.cpp), which asks the system for pages.
#include <cstddef>

namespace ve::frame_pages {

inline constexpr size_t kLargePageBytes = size_t(2) << 20;

// `bytes` of fresh pages, zeroed by the system when first touched, starting on a large page
// where the system has them; null when the system has none to give.
[[nodiscard]] void* map(size_t bytes);
// Gives back what map() returned, with the same `bytes`.
void unmap(void* pages, size_t bytes);

}  // namespace ve::frame_pages
