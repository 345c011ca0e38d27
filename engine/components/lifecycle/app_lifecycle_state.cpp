/*
 * Names the lifecycle states and lists the steps between two of them, using the enum's order as
 * the line they form.
 */
#include "engine/components/lifecycle/app_lifecycle_state.h"

namespace ve {

std::string_view appLifecycleStateName(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::resumed: return "resumed";
    case AppLifecycleState::inactive: return "inactive";
    case AppLifecycleState::hidden: return "hidden";
    case AppLifecycleState::paused: return "paused";
    case AppLifecycleState::detached: return "detached";
  }
  return "unknown";
}

std::vector<AppLifecycleState> appLifecycleSteps(AppLifecycleState from, AppLifecycleState to) {
  std::vector<AppLifecycleState> steps;
  // Paused to inactive counts down from 3 to 1 and gives hidden, inactive. Equal states skip the
  // loop and give an empty list.
  const int step = int(to) > int(from) ? 1 : -1;
  for (int s = int(from); s != int(to);) {
    s += step;
    steps.push_back(AppLifecycleState(s));
  }
  return steps;
}

}  // namespace ve
