#pragma once
// A debugging aid: with VE_DEBUG_LIFECYCLE=1 (any value but empty or 0) in the environment,
// every lifecycle change the program's observers see is written to stderr, one line each:
//   lifecycle: resumed -> inactive
// and every state the platform reports, before the steps it leads to:
//   lifecycle: the platform reports paused
#include "engine/components/lifecycle/app_lifecycle.h"

namespace ve {

bool lifecycleDebugLogEnabled();
// Writes the platform's report when the log is enabled.
void logLifecycleReport(AppLifecycleState reported);

// Observes `lifecycle` for as long as it exists; `lifecycle` must outlive it.
class LifecycleDebugLog final : public AppLifecycleObserver {
 public:
  explicit LifecycleDebugLog(AppLifecycle& lifecycle);
  ~LifecycleDebugLog();
  LifecycleDebugLog(const LifecycleDebugLog&) = delete;
  LifecycleDebugLog& operator=(const LifecycleDebugLog&) = delete;

  void didChangeAppLifecycleState(AppLifecycleState state) override;

 private:
  AppLifecycle& lifecycle_;
  AppLifecycleState last_;
};

}  // namespace ve
