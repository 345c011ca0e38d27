// The POSIX half of SharedLibrary.
#include <dlfcn.h>

#include "engine/embedding/shared_library.h"

namespace ve {

void* SharedLibrary::load(const std::filesystem::path& path, std::string* error) {
  // Once loaded, a library stays mapped until the process ends: what it keeps for the whole run
  // (a process-wide singleton, callbacks it handed out) may outlive the engine that loaded it.
  // GCC's unique symbols already made most libraries impossible to unload; now every compiler's
  // build behaves the same.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle && error) {
    const char* why = dlerror();
    *error = why ? why : "unknown error";
  }
  return handle;
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

std::filesystem::path executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace ve
