#include "engine/embedding/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ve {

void traceStartup(const char* phase) {
  static const bool enabled = [] {
    const char* v = std::getenv("VE_TRACE_STARTUP");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  if (!enabled) return;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "startup: %s at monotonic %lld ns\n", phase, static_cast<long long>(ns.count()));
  std::fflush(stderr);
}

}  // namespace ve
