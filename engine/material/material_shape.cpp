/*
 * Paints a Material surface and decides which points belong to it. Painting and hit testing both
 * derive their outline from the same shape and size, so the area that takes hits agrees with the
 * area that is filled. A new surface arrives through setSurface, which asks for a repaint when
 * something differs, and paintBounds widens the box by as much as the visible shadows reach.
 */
#include "engine/material/material_shape.h"

#include <cmath>

#include "engine/graphics/blur.h"

namespace ve {
namespace {

bool sameShadow(const BoxShadow& a, const BoxShadow& b) {
  return a.color == b.color && a.offset == b.offset && a.blurRadius == b.blurRadius && a.spreadRadius == b.spreadRadius;
}

}  // namespace

// setSurface relies on this to decide whether to repaint, so a field added to SurfacePaint must be
// compared here too, or changes to it would not show.
bool SurfacePaint::operator==(const SurfacePaint& o) const {
  return color == o.color && sameShadow(shadows.key, o.shadows.key) && sameShadow(shadows.ambient, o.shadows.ambient) &&
         shape == o.shape && clip == o.clip;
}

// Inside the bounding box, a point can miss the shape only within a corner's square, where it is
// measured against that corner's ellipse. In a 100 by 100 box with radii of 50, (3, 3) gives dx =
// dy = -0.94; the squares add up to about 1.77, more than 1, so it is outside.
bool rrectContains(const RRect& r, Offset p) {
  const Rect& b = r.rect;
  if (!b.contains(p)) return false;
  // Outside only in a corner square, beyond that corner's ellipse.
  auto outside = [&](Radius rad, double cx, double cy) {
    // A square corner cuts nothing off, and the division below would be by zero.
    if (rad.isZero()) return false;
    const double dx = (p.dx - cx) / rad.x, dy = (p.dy - cy) / rad.y;
    return dx * dx + dy * dy > 1;
  };
  if (p.dx < b.left + r.topLeft.x && p.dy < b.top + r.topLeft.y)
    return !outside(r.topLeft, b.left + r.topLeft.x, b.top + r.topLeft.y);
  if (p.dx > b.right - r.topRight.x && p.dy < b.top + r.topRight.y)
    return !outside(r.topRight, b.right - r.topRight.x, b.top + r.topRight.y);
  if (p.dx > b.right - r.bottomRight.x && p.dy > b.bottom - r.bottomRight.y)
    return !outside(r.bottomRight, b.right - r.bottomRight.x, b.bottom - r.bottomRight.y);
  if (p.dx < b.left + r.bottomLeft.x && p.dy > b.bottom - r.bottomLeft.y)
    return !outside(r.bottomLeft, b.left + r.bottomLeft.x, b.bottom - r.bottomLeft.y);
  return true;
}

void RenderMaterialShape::setSurface(SurfacePaint surface) {
  if (surface == surface_) return;
  surface_ = std::move(surface);
  // The surface does not affect the size, so a repaint is enough and no layout is asked for.
  markNeedsPaint();
}

Rect RenderMaterialShape::paintBounds() const {
  const Rect box = Rect::fromOffsetSize({}, size());
  Rect bounds = box;
  for (const BoxShadow* s : {&surface_.shadows.key, &surface_.shadows.ambient}) {
    // paint() skips transparent shadows too, so they must not widen the bounds.
    if (s->color.isTransparent()) continue;
    // As a decorated box: the blur fades out three standard deviations beyond the shape.
    const double reach = 3 * shadowSigmaForBlurRadius(s->blurRadius) + 2;
    bounds = bounds.expandToInclude(box.inflate(s->spreadRadius + reach).shift(s->offset));
  }
  return bounds;
}

std::optional<Rect> RenderMaterialShape::childClip() const {
  if (!surface_.clip) return std::nullopt;
  // The bounding box, which is coarser than the rounded clip that paint() applies.
  return Rect::fromOffsetSize({}, size());
}

void RenderMaterialShape::paint(PaintingContext& context, Offset offset) {
  Canvas& canvas = context.canvas();
  const Rect rect = Rect::fromOffsetSize(offset, size());
  const RRect outline = surface_.shape.toRRect(rect);
  if (!surface_.shadows.isNone()) {
    // The ambient shadow goes first, so the key shadow lies over it where they overlap.
    if (!surface_.shadows.ambient.color.isTransparent()) canvas.drawShadow(outline, surface_.shadows.ambient);
    if (!surface_.shadows.key.color.isTransparent()) canvas.drawShadow(outline, surface_.shadows.key);
  }
  if (!surface_.color.isTransparent()) canvas.drawRRect(outline, Paint{surface_.color});
  if (child_) {
    if (surface_.clip) {
      // The clip is given in the child's own coordinates, with the offset passed separately, so
      // the outline is made again from a zero origin.
      const RRect local = surface_.shape.toRRect(Rect::fromOffsetSize({}, size()));
      context.pushClipRRect(offset, local, [this](PaintingContext& c, Offset o) { c.paintChild(*child_, o); });
    } else {
      context.paintChild(*child_, offset);
    }
  }
  // Drawn after the child, so content reaching the edge cannot cover it. With a width of 4 the
  // outline shrinks by 2 and the stroke covers the outermost 4 units inside the shape.
  const BorderSide& side = surface_.shape.side;
  if (!side.isNone()) {
    // Inside the outline: the stroke is centred half its width in.
    canvas.drawRRect(outline.inflate(-side.width / 2), Paint{side.color, PaintStyle::stroke, side.width});
  }
}

bool RenderMaterialShape::hitTest(HitTestResult& result, Offset position) {
  // Rejected before the child is asked, so content in a cut-off corner takes no hits, even when
  // `clip` is off.
  if (!rrectContains(surface_.shape.toRRect(Rect::fromOffsetSize({}, size())), position)) return false;
  return RenderProxyBox::hitTest(result, position);
}

}  // namespace ve
