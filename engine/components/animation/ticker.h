#pragma once
// Calls its callback once per frame, with the time elapsed since start(), while it is active.
// It schedules one frame callback at a time with the binding's frame scheduler, so frames are
// asked for only while something ticks. Destroying or stopping it cancels the pending callback;
// once the scheduler is gone (the binding was destroyed) it does nothing.
#include <functional>
#include <memory>

#include "engine/components/core/frame_scheduler.h"

namespace ve {

class Ticker {
 public:
  using TickCallback = std::function<void(Duration elapsed)>;

  Ticker(std::weak_ptr<FrameScheduler> scheduler, TickCallback onTick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // Starts ticking from the next frame; the first tick reports 0. Restarting an active ticker
  // starts the count again.
  void start();
  void stop();
  bool isActive() const { return active_; }

 private:
  void scheduleTick();
  void tick(TimePoint frameTime);

  std::weak_ptr<FrameScheduler> scheduler_;
  TickCallback onTick_;
  FrameScheduler::CallbackId pending_ = 0;
  bool active_ = false;
  bool started_ = false;  // the first tick has fixed the start time
  TimePoint startTime_{};
  // Expires the frame callbacks of a destroyed ticker.
  std::shared_ptr<Ticker*> self_ = std::make_shared<Ticker*>(this);
};

}  // namespace ve
