#pragma once
// A Material surface that moves to a new colour, shape and elevation over a duration instead
// of jumping: given a style that differs in those, it runs from what it shows at that moment.
// The other entries of the style apply at once.
#include <chrono>

#include "engine/components/animation/curves.h"
#include "engine/components/core/stateful.h"
#include "engine/material/material.h"
#include "engine/runtime/clock.h"

namespace ve {

class AnimatedMaterial : public StatefulComponent {
 public:
  AnimatedMaterial(MaterialStyle style, ComponentRef child, Duration duration = std::chrono::milliseconds(200),
                   const Curve& curve = curves::linear(), Key key = {})
      : StatefulComponent(std::move(key)), style(std::move(style)), child(std::move(child)), duration(duration), curve(&curve) {}
  const MaterialStyle style;
  const ComponentRef child;
  const Duration duration;
  const Curve* const curve;

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
