#pragma once
// A screen's frame: an app bar at the top, in a slot of the bar's preferred height (plus the
// safe-area inset above it, which the bar covers), and the body below it filling the rest, on
// the theme's scaffold background. The body sees media data without the top inset when there
// is a bar.
#include <optional>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"

namespace ve {

class Scaffold : public StatelessComponent {
 public:
  // `appBar` may implement PreferredSizeComponent; otherwise it takes its own height.
  Scaffold(ComponentRef appBar, ComponentRef body, std::optional<Color> backgroundColor = std::nullopt, Key key = {})
      : StatelessComponent(std::move(key)), appBar(std::move(appBar)), body(std::move(body)), backgroundColor(backgroundColor) {}
  const ComponentRef appBar;
  const ComponentRef body;
  const std::optional<Color> backgroundColor;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
