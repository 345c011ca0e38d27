/*
 * Opens a library in two steps: a check of the file that can refuse it with a reason, then the
 * platform's load().
 */
#include "engine/embedding/shared_library.h"

#include <optional>

#include "engine/embedding/library_file_check.h"

namespace ve {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::filesystem::path& path, std::string* error) {
  if (std::optional<std::string> why = findCutShortLibrary(path)) {
    if (error) *error = *why;
    return nullptr;
  }
  void* handle = load(path, error);
  if (!handle) return nullptr;
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

}  // namespace ve
