#pragma once
// The application's lifecycle state and its observers. The platform reports where the
// application is now (setState); observers see every state on the way there, one call each,
// in order (see app_lifecycle_state.h).
//
// - The state starts as resumed: a program is started to be used, and its window appears as
//   soon as it has drawn.
// - Observers are not owned. An observer removes itself before it is destroyed; removing one
//   that is not there does nothing, adding one twice adds it once.
// - Observers may add and remove observers, themselves included, while a change is delivered:
//   a removed observer is not called again, not even for the rest of the current step; an added
//   one is called from the next step on.
// - An observer that reports a new state from its callback (setState inside a delivery) has
//   that change delivered after the current one completes.
#include <cstdint>
#include <vector>

#include "engine/components/lifecycle/app_lifecycle_observer.h"

namespace ve {

class AppLifecycle {
 public:
  AppLifecycle() = default;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  AppLifecycleState state() const { return state_; }
  void setState(AppLifecycleState state);

  void addObserver(AppLifecycleObserver& observer);
  void removeObserver(AppLifecycleObserver& observer);

 private:
  void deliver(AppLifecycleState state);

  AppLifecycleState state_ = AppLifecycleState::resumed;
  // The state the last completed or running delivery is heading for.
  AppLifecycleState target_ = AppLifecycleState::resumed;
  bool delivering_ = false;
  struct Entry {
    AppLifecycleObserver* observer;
    uint64_t serial;  // tells an observer apart from a new one at the same address
  };
  std::vector<Entry> observers_;
  uint64_t nextSerial_ = 1;
};

}  // namespace ve
