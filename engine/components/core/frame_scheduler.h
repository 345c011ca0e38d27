#pragma once
// Callbacks that run at the start of the next frame, before anything is built, with the
// frame's time: what animations advance by. Scheduling one asks for that frame; a tree with
// nothing scheduled asks for none.
//
// A callback runs once. Callbacks scheduled while the callbacks run go to the next frame.
// Cancelling an unknown or finished id does nothing. The binding owns its scheduler through a
// shared_ptr, so tickers hold it weakly and go quiet once it is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/clock.h"

namespace ve {

class BuildContext;

class FrameScheduler {
 public:
  using Callback = std::function<void(TimePoint frameTime)>;
  using CallbackId = int64_t;

  explicit FrameScheduler(std::function<void()> requestFrame) : requestFrame_(std::move(requestFrame)) {}
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // The scheduler of the tree that holds `context`, or null for a tree no binding shows.
  static std::shared_ptr<FrameScheduler> of(const BuildContext& context);

  [[nodiscard]] CallbackId scheduleFrameCallback(Callback callback);
  void cancelFrameCallback(CallbackId id);
  bool hasScheduledCallbacks() const { return !pending_.empty(); }

  // Runs the callbacks scheduled before this call; the binding calls it as a frame begins.
  void runFrameCallbacks(TimePoint frameTime);

 private:
  struct Entry {
    CallbackId id;
    Callback callback;
  };
  std::function<void()> requestFrame_;
  std::vector<Entry> pending_;
  std::vector<Entry> running_;  // the round being run
  CallbackId nextId_ = 1;
};

}  // namespace ve
