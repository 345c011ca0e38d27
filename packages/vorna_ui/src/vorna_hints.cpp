#include "packages/vorna_ui/src/vorna_hints.h"

#include <utility>

namespace vorna_ui {

VornaHints::ShowHook& VornaHints::showHook() {
  static ShowHook hook;
  return hook;
}

void VornaHints::show(ve::BuildContext& context) {
  if (const ShowHook& hook = showHook()) hook(context);
}

VornaHints::ShowHook VornaHints::setShowHookForTesting(ShowHook hook) { return std::exchange(showHook(), std::move(hook)); }

}  // namespace vorna_ui
