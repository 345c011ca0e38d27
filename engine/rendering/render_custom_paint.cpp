/*
 * Draws one painter beneath the child and one above it, each in the box's own coordinates. Both
 * setters go through one comparison that decides whether a repaint is due, while a new preferred
 * size asks for layout instead. The painters also widen the paint bounds, since what they draw may
 * reach past the box.
 */
#include "engine/rendering/render_custom_paint.h"

#include <typeinfo>

namespace ve {
namespace {
bool sameType(const CustomPainter& a, const CustomPainter& b) { return typeid(a) == typeid(b); }
}  // namespace

void RenderCustomPaint::replace(std::shared_ptr<const CustomPainter>& slot, std::shared_ptr<const CustomPainter> next) {
  if (slot == next) return;
  // The tests run left to right: an empty slot on either side repaints at once, so both painters
  // exist when their types are compared, and shouldRepaint is asked only when the types match.
  bool repaint = !slot || !next || !sameType(*slot, *next) || next->shouldRepaint(*slot);
  slot = std::move(next);
  if (repaint) markNeedsPaint();
}

void RenderCustomPaint::setPainter(std::shared_ptr<const CustomPainter> painter) { replace(painter_, std::move(painter)); }

void RenderCustomPaint::setForegroundPainter(std::shared_ptr<const CustomPainter> painter) {
  replace(foreground_, std::move(painter));
}

void RenderCustomPaint::setPreferredSize(Size s) {
  if (s == preferredSize_) return;
  preferredSize_ = s;
  markNeedsLayout();
}

void RenderCustomPaint::performLayout() {
  if (child_) {
    RenderProxyBox::performLayout();
  } else {
    setSize(constraints().constrain(preferredSize_));
  }
}

Rect RenderCustomPaint::paintBounds() const {
  Rect bounds = RenderProxyBox::paintBounds();
  if (painter_) bounds = bounds.expandToInclude(painter_->paintBounds(size()));
  if (foreground_) bounds = bounds.expandToInclude(foreground_->paintBounds(size()));
  return bounds;
}

void RenderCustomPaint::paint(PaintingContext& context, Offset offset) {
  // The saver lives for one run only, so a painter's translation does not carry over to the child,
  // which gets its offset separately.
  auto run = [&](const CustomPainter& p) {
    CanvasSaver saver(context.canvas());
    context.canvas().translate(offset.dx, offset.dy);
    p.paint(context.canvas(), size());
  };
  if (painter_) run(*painter_);
  if (child_) context.paintChild(*child_, offset);
  if (foreground_) run(*foreground_);
}

bool RenderCustomPaint::hitTestSelf(Offset position) { return painter_ && painter_->hitTest(position); }

bool RenderCustomPaint::hitTestChildren(HitTestResult& result, Offset position) {
  if (foreground_ && !foreground_->hitTest(position)) return false;
  return RenderProxyBox::hitTestChildren(result, position);
}

}  // namespace ve
