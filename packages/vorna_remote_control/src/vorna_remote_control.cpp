#include "packages/vorna_remote_control/src/vorna_remote_control.h"

#include <cassert>

#include "engine/components/core/binding.h"

namespace vorna_remote_control {

ve::Future<bool> VornaRemoteControl::enabled() {
  ve::Binding* binding = ve::Binding::instance();
  assert(binding && "enabled() is asked from the UI thread of a running binding");
  return ve::readyFuture(binding->loop(), false);
}

}  // namespace vorna_remote_control
