/*
 * Paints a decoration on one side of the child and reports through ownPaint what that painting is
 * known to cover.
 */
#include "engine/rendering/render_decorated_box.h"

namespace ve {

void RenderDecoratedBox::setDecoration(BoxDecoration decoration, bool foreground) {
  if (decoration == decoration_ && foreground == foreground_) return;
  decoration_ = std::move(decoration);
  foreground_ = foreground;
  markNeedsPaint();
}

void RenderDecoratedBox::paint(PaintingContext& context, Offset offset) {
  Rect rect = Rect::fromOffsetSize(offset, size());
  if (!foreground_) decoration_.paint(context.canvas(), rect);
  if (child_) context.paintChild(*child_, offset);
  if (foreground_) decoration_.paint(context.canvas(), rect);
}

// Only a plain rectangle is classified; a border, radius, other shape or shadow gives unknown. An
// opaque fill counts only behind the child, because in front it would cover the child as well.
RenderObject::OwnPaint RenderDecoratedBox::ownPaint() const {
  const BoxDecoration& d = decoration_;
  const bool plainRect = d.border == BorderSide::none() && d.borderRadius == BorderRadius{} &&
                         d.shape == BoxShape::rectangle && d.shadows.empty();
  if (!plainRect) return OwnPaint::unknown;
  if (!d.color || d.color->isTransparent()) return OwnPaint::nothing;
  return !foreground_ && d.color->isOpaque() ? OwnPaint::opaqueFill : OwnPaint::unknown;
}

}  // namespace ve
