/*
 * Clamps and keeps the opacity, and paints the child through pushOpacity() with the child's
 * shifted visual bounds.
 */
#include "engine/rendering/render_opacity.h"

#include <algorithm>
#include <cmath>

namespace ve {

void RenderOpacity::setOpacity(double opacity) {
  // NaN is caught first: std::clamp would let it through, and it would then never equal the stored
  // value.
  opacity = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  bool appearsOrGoes = (opacity > 0) != (opacity_ > 0);
  opacity_ = opacity;
  markNeedsPaint();
  // Going from 0.5 to 0.2 leaves the semantics as they are.
  if (appearsOrGoes) markNeedsSemanticsUpdate();
}

void RenderOpacity::paint(PaintingContext& context, Offset offset) {
  if (!child_ || opacity_ <= 0) return;
  context.pushOpacity(offset, opacity_, child_->visualBounds().shift(childOffset(*child_)),
                      [this](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o); });
}

}  // namespace ve
