#include "engine/components/lifecycle/app_lifecycle.h"

#include <algorithm>

namespace ve {

void AppLifecycle::setState(AppLifecycleState state) {
  target_ = state;
  // A report from inside a delivery is picked up by the loop below once the current step ends.
  if (delivering_) return;
  delivering_ = true;
  while (state_ != target_) {
    const std::vector<AppLifecycleState> steps = appLifecycleSteps(state_, target_);
    state_ = steps.front();
    deliver(state_);
  }
  delivering_ = false;
}

void AppLifecycle::deliver(AppLifecycleState state) {
  // Copied: observers may add or remove observers. One removed meanwhile may already be gone,
  // so each is looked up again (by serial) before it is called.
  const std::vector<Entry> snapshot = observers_;
  for (const Entry& entry : snapshot) {
    const bool present = std::any_of(observers_.begin(), observers_.end(),
                                      [&](const Entry& e) { return e.serial == entry.serial; });
    if (present) entry.observer->didChangeAppLifecycleState(state);
  }
}

void AppLifecycle::addObserver(AppLifecycleObserver& observer) {
  const bool present =
      std::any_of(observers_.begin(), observers_.end(), [&](const Entry& e) { return e.observer == &observer; });
  if (!present) observers_.push_back({&observer, nextSerial_++});
}

void AppLifecycle::removeObserver(AppLifecycleObserver& observer) {
  std::erase_if(observers_, [&](const Entry& e) { return e.observer == &observer; });
}

}  // namespace ve
