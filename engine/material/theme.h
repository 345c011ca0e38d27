#pragma once
// The Material theme as inherited data: Theme::of(context) is the theme that encloses the
// context (a default Material 3 light theme where none does), and the context rebuilds when it
// changes. AnimatedTheme moves from the theme shown to a new one over a duration whenever it is
// given a different theme, blending the whole record (ThemeData::lerp) frame by frame.
#include <memory>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/animation/curves.h"
#include "engine/components/core/inherited.h"
#include "engine/components/core/stateful.h"
#include "engine/material/theme_data.h"

namespace ve {

using ThemeRef = std::shared_ptr<const ThemeData>;

class Theme : public InheritedComponent {
 public:
  Theme(ThemeRef data, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), data(std::move(data)) {}
  const ThemeRef data;

  static const ThemeData& of(BuildContext& context);
  // The theme used where no Theme encloses a context: Material 3 light, baseline seed.
  static const ThemeData& fallback();

  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const Theme&>(old).data != data;
  }
};

class AnimatedTheme : public StatefulComponent {
 public:
  // A new `data` (a different object) starts a run from the theme shown at that moment.
  AnimatedTheme(ThemeRef data, ComponentRef child, Duration duration, const Curve& curve = curves::linear(),
                Key key = {})
      : StatefulComponent(std::move(key)), data(std::move(data)), child(std::move(child)), duration(duration), curve(&curve) {}
  const ThemeRef data;
  const ComponentRef child;
  const Duration duration;
  const Curve* const curve;
  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
