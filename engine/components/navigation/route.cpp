/*
 * Carries a route from install to disposal; the navigator pointer and the popping flag decide
 * whether it counts as active.
 */
#include "engine/components/navigation/route.h"

#include "engine/components/navigation/navigator.h"

namespace ve {

Route::~Route() = default;

bool Route::isActive() const { return navigator_ && !popping_ && navigator_->contains(*this); }

bool Route::isCurrent() const { return navigator_ && !popping_ && navigator_->currentRoute() == this; }

RoutePopDisposition Route::willPop() const {
  return navigator_ && navigator_->routes().size() > 1 ? RoutePopDisposition::pop : RoutePopDisposition::bubble;
}

void Route::install() {
  // The completer needs the navigator's loop, so navigator_ must be set before this call.
  if (!popped_ && navigator_) popped_ = std::make_unique<Completer<std::any>>(navigator_->loop());
  entries_ = createOverlayEntries();
}

bool Route::didPop(const std::any& result) {
  markPopped(result);
  finishPop();
  return true;
}

void Route::markPopped(const std::any& result) {
  popping_ = true;
  // A second pop leaves the first result in place.
  if (popped_ && !popped_->isCompleted()) popped_->complete(result);
}

void Route::finishPop() {
  if (navigator_) navigator_->finalizeRoute(*this);
}

void Route::dispose() {
  for (auto& entry : entries_) entry->remove();
  entries_.clear();
  // From here on isActive() and isCurrent() are false and finishPop() does nothing.
  navigator_ = nullptr;
}

}  // namespace ve
