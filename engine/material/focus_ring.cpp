/*
 * Draws an outline around a child by handing a painter to CustomPaint. The painter works from the
 * child's size and paints beyond it, so its reported bounds must grow with the ring.
 */
#include "engine/material/focus_ring.h"

#include "engine/components/basic/custom_paint.h"
#include "engine/material/theme.h"

namespace ve {
namespace {

constexpr double kReach = kFocusRingGap + kFocusRingWidth;

}  // namespace

void FocusRingPainter::paint(Canvas& canvas, Size size) const {
  // The stroke is centred on its outline: half its width beyond the gap.
  const double out = kFocusRingGap + kFocusRingWidth / 2;
  // With out = 2 + 3 / 2 = 3.5, a corner of radius 20 becomes 23.5; square corners stay square.
  OutlinedShape shape = shape_.withSide(BorderSide::none());
  // Rounded corners stay concentric with the control's.
  for (Radius* r : {&shape.topLeft, &shape.topRight, &shape.bottomRight, &shape.bottomLeft})
    if (!r->isZero()) *r = Radius{r->x + out, r->y + out};
  canvas.drawRRect(shape.toRRect(Rect::fromOffsetSize({}, size).inflate(out)), Paint{color_, PaintStyle::stroke, kFocusRingWidth});
}

bool FocusRingPainter::shouldRepaint(const CustomPainter& old) const {
  const auto& o = static_cast<const FocusRingPainter&>(old);
  return !(o.shape_ == shape_) || o.color_ != color_;
}

// The ring's outer edge lies 5 pixels out, and one more leaves room for antialiasing.
Rect FocusRingPainter::paintBounds(Size size) const { return Rect::fromOffsetSize({}, size).inflate(kReach + 1); }

ComponentRef FocusRing::build(BuildContext& context) const {
  std::shared_ptr<const CustomPainter> ring;
  // While hidden the painter is null, but the CustomPaint stays, so the child keeps its place in
  // the tree.
  if (visible) ring = std::make_shared<FocusRingPainter>(shape, color.value_or(Theme::of(context).colorScheme.secondary));
  return make<CustomPaint>(nullptr, child, Size(), std::move(ring));
}

}  // namespace ve
