#include "engine/embedding/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace ve {

void traceStartup(const char* phase) {
  static const bool enabled = [] {
    const char* v = std::getenv("VE_TRACE_STARTUP");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  if (!enabled) return;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // The processor time used so far tells, on a busy machine, how much of the wait was ours.
  long long cpuNs = -1;
#ifdef CLOCK_PROCESS_CPUTIME_ID
  timespec cpu{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0) cpuNs = cpu.tv_sec * 1000000000LL + cpu.tv_nsec;
#endif
  std::fprintf(stderr, "startup: %s at monotonic %lld ns, processor %lld ns\n", phase, static_cast<long long>(ns.count()),
               cpuNs);
  std::fflush(stderr);
}

}  // namespace ve
