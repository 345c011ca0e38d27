/*
 * Draws a lens by taking a snapshot of the pixels already on the canvas and drawing it back
 * enlarged inside a clipped shape. Layout fixes the size that painting, the declared read rect and
 * hit testing all work from. A new preferred size asks for layout, while the other setters ask for
 * paint alone. The focal point is computed both in backdropReadBounds(), locally, and in paint(),
 * at the painted offset; the two must stay in step.
 */
#include "engine/rendering/render_magnifier.h"

#include <cmath>

namespace ve {

RenderMagnifier::RenderMagnifier(Size size, double magnification, Offset focalPointOffset,
                                 MagnifierDecoration decoration)
    : size_(size),
      magnification_(sanitized(magnification)),
      focalPointOffset_(focalPointOffset),
      decoration_(std::move(decoration)) {}

double RenderMagnifier::sanitized(double magnification) {
  // NaN fails the comparison and infinity fails isfinite, so the divisions by the magnification
  // never meet zero.
  return magnification > 0 && std::isfinite(magnification) ? magnification : 1.0;
}

void RenderMagnifier::setPreferredSize(Size size) {
  if (size == size_) return;
  size_ = size;
  markNeedsLayout();
}

void RenderMagnifier::setMagnification(double magnification) {
  // Cleaned before the comparison: a NaN, which equals nothing, would otherwise repaint on every
  // call.
  magnification = sanitized(magnification);
  if (magnification == magnification_) return;
  magnification_ = magnification;
  markNeedsPaint();
}

void RenderMagnifier::setFocalPointOffset(Offset offset) {
  if (offset == focalPointOffset_) return;
  focalPointOffset_ = offset;
  markNeedsPaint();
}

void RenderMagnifier::setDecoration(MagnifierDecoration decoration) {
  if (decoration == decoration_) return;
  decoration_ = std::move(decoration);
  markNeedsPaint();
}

void RenderMagnifier::performLayout() {
  setSize(constraints().constrain(size_));
  if (child_) child_->layout(BoxConstraints::tight(size()));
}

std::optional<Rect> RenderMagnifier::backdropReadBounds() const {
  const Size s = size();
  if (!(s.width > 0 && s.height > 0)) return std::nullopt;
  // A 100 by 40 box at magnification 2 with offset (0, 30) has its focal point at (50, 50) and
  // reads 50 by 20 around it, 56 by 26 once inflated.
  const Offset focal = Offset(s.width / 2, s.height / 2) + focalPointOffset_;
  // The bilinear filter reaches a pixel or two beyond the mapped rect.
  return Rect::fromCenter(focal, s.width / magnification_, s.height / magnification_).inflate(3);
}

void RenderMagnifier::paint(PaintingContext& context, Offset offset) {
  const Rect box = Rect::fromOffsetSize(offset, size());
  if (box.isEmpty()) return;
  Canvas& canvas = context.canvas();
  const RRect outline = decoration_.outline(box);
  const Offset focal = box.center() + focalPointOffset_;
  // Read what lies beneath before the shadows darken it: they reach under the lens too.
  const BackdropSnapshot beneath = canvas.snapshotBackdrop(box, focal, magnification_);
  for (const BoxShadow& shadow : decoration_.shadows) canvas.drawShadow(outline, shadow);
  {
    // The scope ends the clip before the border is drawn.
    CanvasSaver saver(canvas);
    if (decoration_.shape == BoxShape::circle) {
      canvas.clipCircle(box.center(), outline.rect.width() / 2);
    } else {
      canvas.clipRRect(outline);
    }
    canvas.drawMagnified(beneath, box, focal, magnification_);
    if (child_) context.paintChild(*child_, offset);
  }
  const BorderSide& border = decoration_.border;
  if (border.width > 0 && !border.color.isTransparent()) {
    // The stroke is centred on its outline: inset by half the width so it stays inside.
    canvas.drawRRect(outline.inflate(-border.width / 2), Paint{border.color, PaintStyle::stroke, border.width});
  }
}

bool RenderMagnifier::hitTestSelf(Offset position) {
  const Rect box = Rect::fromOffsetSize({}, size());
  if (!box.contains(position)) return false;
  if (decoration_.shape != BoxShape::circle) return true;
  // The shorter side sets the radius: in a 100 by 40 box it is 20, so (80, 20), 30 from the
  // centre, misses.
  return (position - box.center()).distance() <= std::min(box.width(), box.height()) / 2;
}

}  // namespace ve
