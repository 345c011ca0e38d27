#pragma once
// A shared library loaded at run time (dlopen, or LoadLibraryExW with the library's own folder
// searched for its dependencies). Unloaded when the object is destroyed.
#include <filesystem>
#include <memory>
#include <string>

namespace ve {

class SharedLibrary {
 public:
  // Loads `path`, which should be absolute. On failure returns null and, when `error` is
  // given, describes why (missing file, wrong format, missing dependency).
  [[nodiscard]] static std::unique_ptr<SharedLibrary> open(const std::filesystem::path& path, std::string* error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported symbol, or null.
  void* symbol(const char* name) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  // The platform's half (win32/core/shared_library_win32.cpp, linux/core/shared_library_posix.cpp) loads
  // it, and also defines the destructor, symbol() and executableFolder().
  static void* load(const std::filesystem::path& path, std::string* error);
  void* handle_;
};

// The folder of the running executable (empty if the system cannot tell).
std::filesystem::path executableFolder();

}  // namespace ve
