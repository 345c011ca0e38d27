#pragma once
// Until keyboard focus reaches scrolling, a scrollable hears the keys through the binding's
// key handlers, but only while it is the one the user last pointed at (pressed on or wheeled
// over), or, before any such interaction, when it is the screen's primary scrollable. The
// newest interaction's handler is asked first. This hook is the only place that knows how
// keys reach a scrollable: switching to focus replaces it alone.
#include <functional>
#include <memory>

#include "engine/base/change_notifier.h"
#include "engine/base/input_event.h"

namespace ve {

class Binding;

class ScrollKeyboardHook {
 public:
  using Handler = std::function<bool(const KeyEvent&)>;
  ScrollKeyboardHook(Binding& binding, Handler handler, bool primary);
  ~ScrollKeyboardHook();
  ScrollKeyboardHook(const ScrollKeyboardHook&) = delete;
  ScrollKeyboardHook& operator=(const ScrollKeyboardHook&) = delete;

  // The pointer went down on or scrolled over the scrollable: it takes the keys from now on.
  void pointerInteracted();

 private:
  struct Shared {
    Handler handler;
    bool eligible = false;
  };
  void registerWithBinding();

  Binding& binding_;
  std::shared_ptr<Shared> shared_;
  ListenerId id_ = 0;
};

}  // namespace ve
