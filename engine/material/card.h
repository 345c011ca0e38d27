#pragma once
// A Material 3 card: a raised, rounded surface holding one child, with space around it. Unset
// looks come from the theme's card entry (the elevated card by default: surfaceContainerLow,
// elevation 1, corner radius 12, margin 4). The child is clipped to the card's shape.
//
// A card is one node for assistive technology, holding what its content says.
#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/components/core/stateless.h"
#include "engine/material/shape.h"

namespace ve {

struct CardOptions {
  std::optional<Color> color = std::nullopt;
  std::optional<double> elevation = std::nullopt;
  std::optional<Color> shadowColor = std::nullopt;
  std::optional<Color> surfaceTintColor = std::nullopt;
  std::optional<OutlinedShape> shape = std::nullopt;
  std::optional<EdgeInsets> margin = std::nullopt;
};

class Card final : public StatelessComponent {
 public:
  explicit Card(ComponentRef child, CardOptions options = {}, Key key = {})
      : StatelessComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const CardOptions options;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
