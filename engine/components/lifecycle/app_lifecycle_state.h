#pragma once
// The states of the application as its window shows it, from the most to the least present:
//
//   resumed   shown, and has the input focus (the user works with it)
//   inactive  shown, without the input focus (another window is active)
//   hidden    not visible, still running (withdrawn, or on the way to or from paused)
//   paused    minimised: not visible and not expected to be seen soon
//   detached  no view any more: the program is shutting down
//
// The states form a line in that order. A change between two states that are not neighbours
// passes through every state between them, in order, so that an observer can rely on seeing
// "inactive" before "hidden" whichever way the platform reported the change.
#include <string_view>
#include <vector>

namespace ve {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

std::string_view appLifecycleStateName(AppLifecycleState state);

// The states an observer sees when the application goes from `from` to `to`: each state after
// `from` on the way, `to` last. Empty when they are equal.
std::vector<AppLifecycleState> appLifecycleSteps(AppLifecycleState from, AppLifecycleState to);

}  // namespace ve
