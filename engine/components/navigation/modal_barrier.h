#pragma once
// A barrier across the whole area that takes every pointer, so nothing beneath it can be
// pressed. Optionally coloured (a scrim) and dismissible: a tap calls onDismiss.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"

namespace ve {

class ModalBarrier : public StatelessComponent {
 public:
  ModalBarrier(std::optional<Color> color, bool dismissible, std::function<void()> onDismiss, std::string label = {},
               Key key = {})
      : StatelessComponent(std::move(key)),
        color(color),
        dismissible(dismissible),
        onDismiss(std::move(onDismiss)),
        label(std::move(label)) {}
  const std::optional<Color> color;
  const bool dismissible;
  const std::function<void()> onDismiss;
  // What a screen reader says for it.
  const std::string label;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
