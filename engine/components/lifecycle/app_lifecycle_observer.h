#pragma once
// Told of every change of the application's lifecycle state (see AppLifecycle).
#include "engine/components/lifecycle/app_lifecycle_state.h"

namespace ve {

class AppLifecycleObserver {
 public:
  virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;

 protected:
  ~AppLifecycleObserver() = default;
};

}  // namespace ve
