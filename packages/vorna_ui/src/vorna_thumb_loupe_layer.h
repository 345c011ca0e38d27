#pragma once
// What the press-and-hold loupe draws over the whole app: while a finger position is set, two
// round lenses of `size`, one `gap` above and one `gap` below the finger, sharing one left edge,
// each showing the picture already painted beneath, magnified about the finger; and, while a
// hint text is set too, a dark pill with that text, centred across the layer near the bottom of
// the upper lens (of the lower one when the upper lens would start above the layer).
//
// The layer fills its parent, takes no pointer input and holds no state: the gesture owns the
// two observable values. It is a floating layer over the app, so a moving finger repaints only
// the lenses' old and new areas and never the app beneath. A new position rebuilds the lenses
// and the pill; a new hint rebuilds only the pill.
//
// Edge behaviour:
// - No position: nothing is drawn, whatever the hint holds.
// - A layer at least `size` wide keeps the lenses inside it horizontally (left edge clamped to
//   0 .. width - size); a narrower one centres them, overflowing both sides equally.
// - The lenses are not kept inside vertically: near the top the upper one is cut off, near the
//   bottom the lower one.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/observable_value.h"
#include "engine/components/core/stateless.h"

namespace vorna_ui::detail {

using ObservablePoint = ve::ObservableValue<std::optional<ve::Offset>>;
using ObservableText = ve::ObservableValue<std::optional<std::string>>;

// Where the lenses and the pill go for one finger position.
struct LoupePlacement {
  double left = 0;       // shared by both lenses
  double aboveTop = 0;   // the upper lens's top
  double belowTop = 0;   // the lower lens's top
  double pillTop = 0;    // the pill's top, beside the lens it belongs to

  bool operator==(const LoupePlacement&) const = default;
};

class LoupeLayer final : public ve::StatelessComponent {
 public:
  // The pill's height as its placement counts it, and its margin above the lens's bottom edge.
  static constexpr double kPillHeight = 32;
  static constexpr double kPillMargin = 10;
  static constexpr double kRingWidth = 2;
  // The tint laid over the magnified content.
  static constexpr double kTintOpacity = 0.069;

  LoupeLayer(std::shared_ptr<ObservablePoint> position, double size, double magnification, double gap,
             ve::Color ringColor, std::shared_ptr<ObservableText> hint, ve::Key key = {})
      : StatelessComponent(std::move(key)),
        position(std::move(position)),
        size(size),
        magnification(magnification),
        gap(gap),
        ringColor(ringColor),
        hint(std::move(hint)) {}

  const std::shared_ptr<ObservablePoint> position;
  const double size;
  const double magnification;
  const double gap;
  const ve::Color ringColor;
  const std::shared_ptr<ObservableText> hint;

  LoupePlacement placement(ve::Offset p, double width) const;

  ve::ComponentRef build(ve::BuildContext& context) const override;

  // The lenses and the pill for finger `p` in a layer `width` wide.
  ve::ComponentRef lens(ve::Offset p, double width) const;
  // One lens with its top-left corner at `topLeft`, its centre showing `focus`.
  ve::ComponentRef one(ve::Offset focus, ve::Offset topLeft) const;
  // The pill for a hint text.
  static ve::ComponentRef pill(const std::string& text);

 private:
  std::shared_ptr<const LoupeLayer> copy() const;
};

}  // namespace vorna_ui::detail
