/*
 * Writes lifecycle states to stderr and flushes after each line, so the lines are out even if the
 * process dies next. Only logLifecycleReport() asks the environment switch; a LifecycleDebugLog
 * writes whatever it is told, from construction to destruction.
 */
#include "engine/embedding/lifecycle_debug_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ve {

bool lifecycleDebugLogEnabled() {
  // Evaluated at the first call only; later changes to the environment have no effect.
  static const bool enabled = [] {
    const char* v = std::getenv("VE_DEBUG_LIFECYCLE");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return enabled;
}

void logLifecycleReport(AppLifecycleState reported) {
  if (!lifecycleDebugLogEnabled()) return;
  const std::string_view name = appLifecycleStateName(reported);
  // A string_view need not end in a null byte, so its length is passed along.
  std::fprintf(stderr, "lifecycle: the platform reports %.*s\n", int(name.size()), name.data());
  std::fflush(stderr);
}

LifecycleDebugLog::LifecycleDebugLog(AppLifecycle& lifecycle) : lifecycle_(lifecycle), last_(lifecycle.state()) {
  lifecycle_.addObserver(*this);
}

LifecycleDebugLog::~LifecycleDebugLog() { lifecycle_.removeObserver(*this); }

void LifecycleDebugLog::didChangeAppLifecycleState(AppLifecycleState state) {
  const std::string_view from = appLifecycleStateName(last_), to = appLifecycleStateName(state);
  std::fprintf(stderr, "lifecycle: %.*s -> %.*s\n", int(from.size()), from.data(), int(to.size()), to.data());
  std::fflush(stderr);
  last_ = state;
}

}  // namespace ve
