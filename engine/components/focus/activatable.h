#pragma once
// Makes its child a control that works from the keyboard: it can take focus (Tab reaches it)
// and Enter or Space, pressed without modifiers, call onActivate. Held-down repeats do not
// activate again. Without onActivate the control is disabled and cannot take focus.
//
// Tappable components wrap themselves in one (GestureDetector does with options.focusable), so
// a button made of a detector is used by pointer and keyboard alike.
#include <functional>
#include <memory>
#include <string>

#include "engine/components/core/stateless.h"
#include "engine/components/focus/focus_node.h"

namespace ve {

struct ActivatableOptions {
  std::shared_ptr<FocusNode> node = nullptr;
  bool autofocus = false;
  std::function<void(bool hasFocus)> onFocusChange = {};
  std::string debugLabel = {};
};

class Activatable final : public StatelessComponent {
 public:
  Activatable(std::function<void()> onActivate, ComponentRef child, ActivatableOptions options = {}, Key key = {})
      : StatelessComponent(std::move(key)),
        onActivate(std::move(onActivate)),
        child(std::move(child)),
        options(std::move(options)) {}
  const std::function<void()> onActivate;
  const ComponentRef child;
  const ActivatableOptions options;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
