/*
 * Holds the first handler offered and empties the slot before running it, so a registration made
 * meanwhile survives for the next resolve().
 */
#include "engine/components/gestures/pointer_signal_resolver.h"

namespace ve {

void PointerSignalResolver::registerHandler(Handler handler) {
  if (!first_) first_ = std::move(handler);
}

void PointerSignalResolver::resolve(const PointerEvent& event) {
  Handler handler = std::move(first_);
  first_ = nullptr;
  if (handler) handler(event);
}

}  // namespace ve
