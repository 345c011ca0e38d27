/*
 * Turns one-shot frame callbacks into a steady tick: each tick books the next one, then reports
 * the time since the run's first frame, and stop() cancels whatever is booked.
 */
#include "engine/components/animation/ticker.h"

namespace ve {

Ticker::Ticker(std::weak_ptr<FrameScheduler> scheduler, TickCallback onTick)
    : scheduler_(std::move(scheduler)), onTick_(std::move(onTick)) {}

Ticker::~Ticker() { stop(); }

void Ticker::start() {
  stop();
  active_ = true;
  started_ = false;
  scheduleTick();
}

void Ticker::stop() {
  active_ = false;
  if (pending_ == 0) return;
  if (auto scheduler = scheduler_.lock()) scheduler->cancelFrameCallback(pending_);
  pending_ = 0;
}

void Ticker::scheduleTick() {
  auto scheduler = scheduler_.lock();
  if (!scheduler) return;
  // Weak, so a callback that outlives the ticker finds nothing to lock and does no work.
  std::weak_ptr<Ticker*> self = self_;
  pending_ = scheduler->scheduleFrameCallback([self](TimePoint frameTime) {
    if (auto alive = self.lock()) (*alive)->tick(frameTime);
  });
}

void Ticker::tick(TimePoint frameTime) {
  // This callback has been delivered, so its id is cleared before a later stop() could try to
  // cancel it.
  pending_ = 0;
  if (!active_) return;
  if (!started_) {
    started_ = true;
    startTime_ = frameTime;
  }
  // Scheduled before the callback runs, which may stop (or destroy) this ticker.
  scheduleTick();
  onTick_(frameTime - startTime_);
}

}  // namespace ve
