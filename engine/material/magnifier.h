#pragma once
// A Material magnifier: a lens that shows the content painted beneath it, scaled about a focal
// point, inside a ring, with a shadow around it and an optional child (a tint, a label) painted
// over the magnified content. Unset looks are the Material 3 text magnifier's: 77.37 by 37.9,
// corners of radius 40, magnification 1.25 and a soft shadow.
//
// The focal point is an offset from the lens's centre: the lens's centre shows the content
// found there. focalOffsetFor() gives the offset that puts a point of the content at the
// centre of a lens at a known place. Built on RawMagnifier (engine/components/basic).
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/components/core/stateless.h"
#include "engine/graphics/canvas.h"
#include "engine/rendering/border_side.h"

namespace ve {

struct MagnifierOptions {
  Size size = {77.37, 37.9};
  double magnification = 1.25;
  Offset focalPointOffset = {};
  // A circle (the largest centred in the box) or a rectangle with cornerRadius.
  bool circle = false;
  double cornerRadius = 40;
  // Drawn inside the lens's edge; none by default.
  BorderSide ring = BorderSide::none();
  std::optional<std::vector<BoxShadow>> shadows = std::nullopt;
  ComponentRef child = nullptr;
};

class Magnifier final : public StatelessComponent {
 public:
  explicit Magnifier(MagnifierOptions options = {}, Key key = {})
      : StatelessComponent(std::move(key)), options(std::move(options)) {}
  const MagnifierOptions options;

  // The Material 3 shadow of a magnifier.
  static std::vector<BoxShadow> defaultShadows();
  // The focal offset at which a lens whose box is `lens` shows `focus` at its centre.
  static Offset focalOffsetFor(const Rect& lens, Offset focus) { return focus - lens.center(); }

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
