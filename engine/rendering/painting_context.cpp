/*
 * Walks the render tree onto one canvas, skipping children outside the clip and splitting the walk
 * at the first floating layer. paintChild decides for each child, and reachFloatingLayer switches
 * the muting at the split, once per context. The push helpers change the canvas around a callback
 * and restore it afterwards.
 */
#include "engine/rendering/painting_context.h"

namespace ve {

void PaintingContext::paintChild(RenderObject& child, Offset offset) {
  if (pass_ == PaintPass::beneathFloatingLayers && reachedFloating_) return;
  const bool leadsToFloating = !reachedFloating_ && (child.isFloatingLayer() || child.containsFloatingLayer());
  // Before the first floating layer, only the path down to it is walked (muted, for the
  // transforms and clips on the way).
  if (pass_ == PaintPass::fromFirstFloatingLayer && !reachedFloating_ && !leadsToFloating) return;
  Rect device = canvas_.transform().transformRect(child.visualBounds().shift(offset));
  // Remember where the subtree is, so that the frame after it changes erases it here.
  child.lastDeviceRect_ = device;
  const bool visible = device.overlaps(canvas_.deviceClipBounds());
  // A visible child that merely contains a floating layer is walked into, so the layer itself
  // triggers the split further down. A hidden one triggers it here, because its subtree is not
  // entered.
  if (leadsToFloating && (child.isFloatingLayer() || !visible)) {
    reachFloatingLayer();
    if (pass_ == PaintPass::beneathFloatingLayers) return;
  }
  if (!visible) return;
  if (stats_ && !canvas_.muted()) ++stats_->paints;
  child.paint(*this, offset);
}

void PaintingContext::reachFloatingLayer() {
  reachedFloating_ = true;
  floatingInGroup_ = canvas_.drawsIntoLayer();
  if (onFirstFloatingLayer_) onFirstFloatingLayer_();
  if (pass_ == PaintPass::beneathFloatingLayers) canvas_.setMuted(true);
  if (pass_ == PaintPass::fromFirstFloatingLayer) canvas_.setMuted(false);
}

void PaintingContext::pushClipRect(Offset offset, const Rect& clip, const Painter& paint) {
  CanvasSaver saver(canvas_);
  canvas_.clipRect(clip.shift(offset));
  paint(*this, offset);
}

void PaintingContext::pushClipRRect(Offset offset, const RRect& clip, const Painter& paint) {
  CanvasSaver saver(canvas_);
  canvas_.clipRRect(clip.shift(offset));
  paint(*this, offset);
}

void PaintingContext::pushClipCircle(Offset offset, Offset center, double radius, const Painter& paint) {
  CanvasSaver saver(canvas_);
  canvas_.clipCircle(center + offset, radius);
  paint(*this, offset);
}

void PaintingContext::pushOpacity(Offset offset, double opacity, const Rect& bounds, const Painter& paint) {
  // Written as a negation so that NaN also paints nothing.
  if (!(opacity > 0)) return;
  if (opacity >= 1) {
    paint(*this, offset);
    return;
  }
  int count = canvas_.saveCount();
  canvas_.saveLayer(bounds.shift(offset), opacity);
  paint(*this, offset);
  canvas_.restoreToCount(count);
}

void PaintingContext::pushTransform(Offset offset, const Matrix4& transform, const Painter& paint) {
  CanvasSaver saver(canvas_);
  canvas_.translate(offset.dx, offset.dy);
  canvas_.translate(transform(0, 3), transform(1, 3));
  canvas_.scale(transform(0, 0), transform(1, 1));
  // The canvas already holds the offset; passing it on would apply it twice.
  paint(*this, Offset());
}

}  // namespace ve
