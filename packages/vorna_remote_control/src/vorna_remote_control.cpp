#include "packages/vorna_remote_control/src/vorna_remote_control.h"

#include "engine/runtime/event_loop.h"

namespace vorna_remote_control {

ve::Future<bool> VornaRemoteControl::enabled() {
  // No binding is needed: the answer only has to arrive on the UI thread's loop. Without a
  // loop the future is still complete with false; there is just nowhere to run continuations.
  ve::EventLoop* loop = ve::EventLoop::current();
  ve::Completer<bool> answer(loop ? loop->ref() : ve::LoopRef{});
  answer.complete(false);
  return answer.future();
}

}  // namespace vorna_remote_control
