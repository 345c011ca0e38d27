#include "engine/components/scrolling/scroll_keyboard_hook.h"

#include "engine/components/core/binding.h"

namespace ve {

ScrollKeyboardHook::ScrollKeyboardHook(Binding& binding, Handler handler, bool primary)
    : binding_(binding), shared_(std::make_shared<Shared>()) {
  shared_->handler = std::move(handler);
  shared_->eligible = primary;
  registerWithBinding();
}

ScrollKeyboardHook::~ScrollKeyboardHook() { binding_.removeKeyHandler(id_); }

void ScrollKeyboardHook::registerWithBinding() {
  if (id_) binding_.removeKeyHandler(id_);
  // Weak: the binding copies its handlers before calling them, so one may outlive this hook.
  std::weak_ptr<Shared> weak = shared_;
  id_ = binding_.addKeyHandler([weak](const KeyEvent& e) {
    std::shared_ptr<Shared> s = weak.lock();
    return s && s->eligible && s->handler && s->handler(e);
  });
}

void ScrollKeyboardHook::pointerInteracted() {
  shared_->eligible = true;
  // The binding asks the newest handler first.
  registerWithBinding();
}

}  // namespace ve
