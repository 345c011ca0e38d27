#pragma once
// A short label that names a control: it shows its message near the control after the theme's
// wait while a mouse hovers over it, or at once after a long press (for the theme's show
// duration), and hides when the pointer leaves, on a press and on Escape. It fades in and out,
// floats in the enclosing overlay above everything else, and sits above the control when there
// is room there and the theme does not prefer below (below otherwise), verticalOffset from the
// control's centre, kept the theme's margin from the overlay's edges.
//
// Assistive technology says the message as the control's tooltip. Code that looks for the
// tooltips on a screen can rely on the type: nothing derives from Tooltip.
#include <chrono>
#include <string>

#include "engine/components/core/stateful.h"
#include "engine/material/tooltip_theme.h"

namespace ve {

inline constexpr auto kTooltipFadeIn = std::chrono::milliseconds(150);
inline constexpr auto kTooltipFadeOut = std::chrono::milliseconds(75);

class Tooltip final : public StatefulComponent {
 public:
  // `style`'s set entries win over the theme's tooltip entry.
  Tooltip(std::string message, ComponentRef child, TooltipTheme style = {}, Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), style(std::move(style)), message_(std::move(message)) {}

  const std::string& message() const { return message_; }
  const ComponentRef child;
  const TooltipTheme style;

  std::shared_ptr<StateBase> createState() const override;

 private:
  std::string message_;
};

}  // namespace ve
