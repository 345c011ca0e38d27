#pragma once
// Settles who handles a pointer signal (a wheel or touchpad scroll): while the event travels
// its hit path, every target that could handle it registers; when the path is done, only the
// first to register (the innermost) runs. Nested scrollables thus scroll one at a time.
#include <functional>

#include "engine/base/input_event.h"

namespace ve {

class PointerSignalResolver {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  // Ignored when another handler registered first for this event.
  void registerHandler(Handler handler);
  // Runs the first handler registered (if any) and forgets them all.
  void resolve(const PointerEvent& event);

 private:
  Handler first_;
};

}  // namespace ve
