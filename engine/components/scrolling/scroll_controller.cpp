/*
 * Forwards changes from a set of weakly held positions to this controller's own listeners. Each
 * entry pairs a position with the id of the listener registered on it, so detach() and dispose()
 * can take back exactly that one. Expired entries stay in the list until the next attach() or
 * positions() call prunes them.
 */
#include "engine/components/scrolling/scroll_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ve {

// A NaN start offset becomes 0.
ScrollController::ScrollController(double initialScrollOffset, std::string debugLabel)
    : initialScrollOffset_(std::isnan(initialScrollOffset) ? 0 : initialScrollOffset), debugLabel_(std::move(debugLabel)) {}

ScrollController::~ScrollController() { dispose(); }

void ScrollController::prune() const {
  std::erase_if(attached_, [](const Attached& a) { return a.position.expired(); });
}

std::vector<std::shared_ptr<ScrollPosition>> ScrollController::positions() const {
  prune();
  std::vector<std::shared_ptr<ScrollPosition>> out;
  out.reserve(attached_.size());
  for (const Attached& a : attached_)
    if (auto p = a.position.lock()) out.push_back(std::move(p));
  return out;
}

bool ScrollController::contains(const ScrollPosition& position) const {
  // An expired entry locks to null, which never equals the address of an existing position.
  return std::any_of(attached_.begin(), attached_.end(),
                     [&](const Attached& a) { return a.position.lock().get() == &position; });
}

ScrollPosition& ScrollController::position() const {
  std::vector<std::shared_ptr<ScrollPosition>> all = positions();
  assert(all.size() == 1 && "position() needs exactly one attached position; use positions() for a shared controller.");
  // Still owned by its scrollable after the temporary list goes.
  return *all.front();
}

void ScrollController::attach(const std::shared_ptr<ScrollPosition>& position) {
  assert(position && "attach() of no position.");
  // The null test is repeated because assert disappears in builds with NDEBUG.
  if (!position || disposed_ || contains(*position)) return;
  prune();
  // The listener lives in the position; this controller removes it on detach and dispose,
  // and a destroyed position takes it along.
  ListenerId id = position->addListener([this] { notifyListeners(); });
  attached_.push_back({position, id});
}

void ScrollController::detach(const ScrollPosition& position) {
  auto it = std::find_if(attached_.begin(), attached_.end(),
                         [&](const Attached& a) { return a.position.lock().get() == &position; });
  if (it == attached_.end()) return;
  if (auto p = it->position.lock()) p->removeListener(it->listener);
  attached_.erase(it);
}

void ScrollController::dispose() {
  disposed_ = true;
  // The list is emptied before the listeners are removed, so a second call, such as the
  // destructor's after an explicit dispose(), finds nothing to do.
  std::vector<Attached> attached = std::move(attached_);
  attached_.clear();
  for (const Attached& a : attached)
    if (auto p = a.position.lock()) p->removeListener(a.listener);
}

void ScrollController::jumpTo(double value) {
  // Iterates over a list of strong references, so a listener that attaches or detaches positions
  // during a jump cannot invalidate the loop.
  for (const auto& p : positions()) p->jumpTo(value);
}

void ScrollController::animateTo(double value, Duration duration, const Curve& curve) {
  for (const auto& p : positions()) (void)p->animateTo(value, duration, curve);
}

}  // namespace ve
