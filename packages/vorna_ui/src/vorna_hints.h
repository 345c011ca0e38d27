#pragma once
// The one way into the hints overlay: show(context) with the context of the control that asks
// (the app bar's "Show hints" action).
//
// The overlay itself is not built yet: show() only tells the hook that tests set, so that what
// calls it can be checked today.
#include <functional>

#include "engine/components/core/element.h"

namespace vorna_ui {

class VornaHints {
 public:
  VornaHints() = delete;

  static void show(ve::BuildContext& context);

  // Called with the context of every show() while set. Returns the hook it replaces; an empty
  // function removes it.
  using ShowHook = std::function<void(ve::BuildContext&)>;
  static ShowHook setShowHookForTesting(ShowHook hook);

 private:
  static ShowHook& showHook();
};

}  // namespace vorna_ui
