/*
 * Clips a child to a rectangle, rounded rectangle or circle fitted to the box, in painting and hit
 * testing alike. paint() pushes the clip for the current shape around the child, and contains()
 * applies the matching geometry to a single point for hitTest(). Both start from paintBounds(),
 * and the shape never affects the size, so changing it asks for a repaint but no layout.
 */
#include "engine/rendering/render_clip.h"

#include <cmath>

namespace ve {

void RenderClip::setShape(ClipShape shape, BorderRadius radius) {
  if (shape == shape_ && radius == radius_) return;
  shape_ = shape;
  radius_ = radius;
  markNeedsPaint();
}

void RenderClip::paint(PaintingContext& context, Offset offset) {
  if (!child_) return;
  auto paintChild = [this](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o); };
  Rect bounds = paintBounds();
  switch (shape_) {
    case ClipShape::rect: context.pushClipRect(offset, bounds, paintChild); break;
    case ClipShape::roundedRect: context.pushClipRRect(offset, radius_.toRRect(bounds), paintChild); break;
    case ClipShape::circle:
      context.pushClipCircle(offset, bounds.center(), std::min(bounds.width(), bounds.height()) / 2, paintChild);
      break;
  }
}

bool RenderClip::contains(Offset p) const {
  Rect b = paintBounds();
  if (!b.contains(p)) return false;
  // In a 100 by 60 box the radius is 30, so a point 40 left of the centre misses though it is
  // inside the rectangle.
  if (shape_ == ClipShape::circle) return (p - b.center()).distance() <= std::min(b.width(), b.height()) / 2;
  if (shape_ == ClipShape::roundedRect) {
    // Outside only in a corner square, beyond that corner's ellipse.
    auto outside = [&](Radius r, double cx, double cy) {
      if (r.isZero()) return false;
      // Distances are scaled by the radii, making the ellipse a unit circle. With both radii 10
      // and the corner at (0, 0), point (2, 2) gives 0.64 + 0.64 = 1.28, outside; (4, 4) gives
      // 0.72, inside.
      double dx = (p.dx - cx) / r.x, dy = (p.dy - cy) / r.y;
      return dx * dx + dy * dy > 1;
    };
    const BorderRadius& r = radius_;
    if (p.dx < b.left + r.topLeft.x && p.dy < b.top + r.topLeft.y)
      return !outside(r.topLeft, b.left + r.topLeft.x, b.top + r.topLeft.y);
    if (p.dx > b.right - r.topRight.x && p.dy < b.top + r.topRight.y)
      return !outside(r.topRight, b.right - r.topRight.x, b.top + r.topRight.y);
    if (p.dx > b.right - r.bottomRight.x && p.dy > b.bottom - r.bottomRight.y)
      return !outside(r.bottomRight, b.right - r.bottomRight.x, b.bottom - r.bottomRight.y);
    if (p.dx < b.left + r.bottomLeft.x && p.dy > b.bottom - r.bottomLeft.y)
      return !outside(r.bottomLeft, b.left + r.bottomLeft.x, b.bottom - r.bottomLeft.y);
  }
  return true;
}

bool RenderClip::hitTest(HitTestResult& result, Offset position) {
  // Tested before the children, so a child cannot be hit where the clip hides it.
  if (!contains(position)) return false;
  return RenderProxyBox::hitTest(result, position);
}

}  // namespace ve
