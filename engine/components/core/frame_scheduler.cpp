#include "engine/components/core/frame_scheduler.h"

#include <algorithm>

#include "engine/components/core/element.h"
#include "engine/components/core/tree_services.h"

namespace ve {

std::shared_ptr<FrameScheduler> FrameScheduler::of(const BuildContext& context) {
  TreeServices* services = context.services();
  return services ? services->frames : nullptr;
}

FrameScheduler::CallbackId FrameScheduler::scheduleFrameCallback(Callback callback) {
  const CallbackId id = nextId_++;
  pending_.push_back({id, std::move(callback)});
  if (requestFrame_) requestFrame_();
  return id;
}

void FrameScheduler::cancelFrameCallback(CallbackId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
  if (it != pending_.end()) {
    pending_.erase(it);
    return;
  }
  for (Entry& e : running_)
    if (e.id == id) e.callback = nullptr;
}

void FrameScheduler::runFrameCallbacks(TimePoint frameTime) {
  // Taken out first: a callback may schedule (for the next frame) or cancel (one of this
  // round that has not run yet, which then does not run).
  running_ = std::move(pending_);
  pending_.clear();
  for (size_t i = 0; i < running_.size(); ++i) {
    Callback callback = std::move(running_[i].callback);
    if (callback) callback(frameTime);
  }
  running_.clear();
}

}  // namespace ve
