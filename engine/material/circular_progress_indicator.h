#pragma once
// The Material 3 circular progress indicator: an arc of `strokeWidth` (4) in the primary
// colour around a circle of `size`. With a value (0 to 1, clamped; NaN counts as 0) it is
// determinate and the arc covers that share of the circle from the top, clockwise; without
// one it spins, its arc growing and shrinking, until it is removed. Over an optional track
// ring (transparent by default).
//
// For assistive technology it says `semanticsLabel`, followed by the percentage when it is
// determinate; a spinning one is a live region, so that its appearance is announced.
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/duration.h"
#include "engine/components/core/stateful.h"

namespace ve {

struct CircularProgressIndicatorOptions {
  std::optional<double> value = std::nullopt;
  // Primary when unset.
  std::optional<Color> color = std::nullopt;
  Color trackColor = colors::transparent;
  double strokeWidth = 4;
  double size = 36;
  std::string semanticsLabel = {};
};

class CircularProgressIndicator final : public StatefulComponent {
 public:
  explicit CircularProgressIndicator(CircularProgressIndicatorOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), options(std::move(options)) {}
  const CircularProgressIndicatorOptions options;

  // One turn of the spinning arc's cycle.
  static constexpr Duration kSpinPeriod = std::chrono::milliseconds(1333);

  // Where the arc lies while spinning, at phase t of a cycle (0 to 1): its start and its
  // sweep, as shares of a full turn clockwise from the top.
  struct Arc {
    double start = 0;
    double sweep = 0;
  };
  static Arc spinningArc(double t);

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
