#pragma once
// Whether remote control is available on this device. Remote control needs a phone that lets
// an app tap on its screen for someone else; a desktop is never one, so here the answer is no,
// at once, without asking the platform.
#include "engine/runtime/future.h"

namespace vorna_remote_control {

class VornaRemoteControl {
 public:
  VornaRemoteControl() = delete;
  // Completes with true when remote control is available; never fails and asks the platform
  // nothing. The answer arrives on the calling thread's event loop (EventLoop::current()); no
  // binding is needed.
  static ve::Future<bool> enabled();
};

}  // namespace vorna_remote_control
