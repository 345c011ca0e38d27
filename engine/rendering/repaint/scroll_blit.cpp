/*
 * Decides whether a viewport's painted pixels can be moved instead of repainted, and moves them.
 * Planning checks the geometry first, then climbs the ancestors to learn what lies behind the
 * viewport and what is painted over it, and last derives the regions to repaint. The move itself
 * changes the target in place, relying on the plan's whole-pixel area and delta.
 */
#include "engine/rendering/repaint/scroll_blit.h"

#include <cmath>
#include <cstring>

#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/repaint/device_pixels.h"

namespace ve {

namespace {

constexpr double kEpsilon = 1e-6;

bool isWhole(double v) { return std::abs(v - std::round(v)) < kEpsilon; }

bool onWholePixels(const Rect& r) { return isWhole(r.left) && isWhole(r.top) && isWhole(r.right) && isWhole(r.bottom); }

Rect rounded(const Rect& r) { return {std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom)}; }

// The first three columns must match the identity and the last element must be 1. The other
// entries of the last column, which hold the translation, may have any value.
bool isTranslation(const Matrix4& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::abs(m(r, c) - (r == c ? 1.0 : 0.0)) > kEpsilon) return false;
  return std::abs(m(3, 3) - 1.0) < kEpsilon;
}

bool covers(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left + kEpsilon && outer.top <= inner.top + kEpsilon && outer.right + kEpsilon >= inner.right &&
         outer.bottom + kEpsilon >= inner.bottom;
}

}  // namespace

std::optional<ScrollCopyPlan> planScrollCopy(const RenderObject& viewport, double dpr, const Rect& view) {
  const std::optional<Offset> logicalDelta = viewport.scrollDeltaSinceLastPaint();
  if (!logicalDelta || !isTranslation(viewport.transformTo(nullptr))) return std::nullopt;
  const Rect area = deviceRectOf(viewport, viewport.paintBounds(), dpr);
  const Rect& before = viewport.lastDeviceRect();
  if (area.isEmpty() || !onWholePixels(area) || !covers(view, area)) return std::nullopt;
  if (!covers(before, area) || !covers(area, before)) return std::nullopt;  // moved or resized
  const double dx = logicalDelta->dx * dpr, dy = logicalDelta->dy * dpr;
  if (!isWhole(dx) || !isWhole(dy)) return std::nullopt;
  ScrollCopyPlan plan;
  plan.area = rounded(area);
  plan.dx = int(std::lround(dx));
  plan.dy = int(std::lround(dy));
  // A move as long as the area leaves no old pixel inside it to reuse.
  if (std::abs(plan.dx) >= plan.area.width() || std::abs(plan.dy) >= plan.area.height()) return std::nullopt;

  // Up the ancestors: what lies behind the viewport, and what is painted over it.
  bool behindIsOneColour = false;
  bool blocked = false;
  Rect over;
  const RenderObject* child = &viewport;
  // The climb continues after the fill is found, because higher ancestors can still paint over the
  // viewport or have unknown paint.
  for (const RenderObject* node = viewport.parent(); node; child = node, node = node->parent()) {
    const RenderObject::OwnPaint kind = node->ownPaint();
    if (kind == RenderObject::OwnPaint::unknown) return std::nullopt;
    bool beforeChild = true;
    // `child` is the branch just climbed from. Siblings visited before it count as painted behind,
    // those after it as painted over. Once a fill is found, siblings behind are ignored because
    // that fill hides them.
    node->visitChildren([&](RenderObject& sibling) {
      if (&sibling == child) {
        beforeChild = false;
        return;
      }
      const Rect r = sibling.lastDeviceRect().intersect(plan.area);
      if (r.isEmpty()) return;
      if (!beforeChild) {
        over = over.expandToInclude(r);
      } else if (!behindIsOneColour) {
        blocked = true;  // painted behind the viewport, and not one colour
      }
    });
    // The lambda cannot return from this function, so the flag carries its verdict out.
    if (blocked) return std::nullopt;
    const Rect foreground = node->foregroundBounds();
    if (!foreground.isEmpty()) over = over.expandToInclude(deviceRectOf(*node, foreground, dpr).intersect(plan.area));
    // Checked after the children, since a node's fill lies behind them: an earlier sibling that
    // overlaps the area is painted on this fill and must already have stopped the copy.
    if (kind == RenderObject::OwnPaint::opaqueFill && !behindIsOneColour) {
      if (!covers(deviceRectOf(*node, node->paintBounds(), dpr), plan.area)) return std::nullopt;
      behindIsOneColour = true;
    }
  }
  if (!behindIsOneColour) return std::nullopt;

  // For an area from 0 to 100 in y and dy = -30, the moved pixels land on 0 to 70 and the exposed
  // strip is 70 to 100.
  const Rect moved = plan.area.intersect(plan.area.translate(plan.dx, plan.dy));
  // Along one axis this is a strip; along both, the bounds of the two strips.
  Rect exposed;
  const Rect& a = plan.area;
  if (plan.dy > 0) exposed = exposed.expandToInclude({a.left, a.top, a.right, moved.top});
  if (plan.dy < 0) exposed = exposed.expandToInclude({a.left, moved.bottom, a.right, a.bottom});
  if (plan.dx > 0) exposed = exposed.expandToInclude({a.left, a.top, moved.left, a.bottom});
  if (plan.dx < 0) exposed = exposed.expandToInclude({moved.right, a.top, a.right, a.bottom});
  plan.exposed = exposed;
  if (!over.isEmpty()) {
    over = outwardToWholePixels(over);
    // An overlay at 40 to 50 with dy = -30 is also copied to 10 to 20, so 10 to 50 is repainted.
    plan.overlays = over.expandToInclude(over.translate(plan.dx, plan.dy)).intersect(plan.area);
  }
  return plan;
}

void moveScrolledPixels(PixelBuffer& target, const ScrollCopyPlan& plan) {
  // The destination rows and columns; each row reads its source at y - dy, which also lies inside
  // the area.
  const Rect to = plan.area.intersect(plan.area.translate(plan.dx, plan.dy));
  if (to.isEmpty() || (plan.dx == 0 && plan.dy == 0)) return;
  const int left = int(to.left), width = int(to.right) - left;
  const int top = int(to.top), bottom = int(to.bottom);
  auto moveRow = [&](int y) {
    // memmove rather than memcpy, because in a sideways move source and destination overlap within
    // one row.
    std::memmove(target.row(y) + left, target.row(y - plan.dy) + (left - plan.dx), size_t(width) * sizeof(uint32_t));
  };
  // Rows are read before they are overwritten: against the direction of the move.
  if (plan.dy > 0) {
    // With dy = 30, row 60 reads row 30. Going from the top, row 30 would already have been
    // replaced by row 0.
    for (int y = bottom - 1; y >= top; --y) moveRow(y);
  } else {
    for (int y = top; y < bottom; ++y) moveRow(y);
  }
}

}  // namespace ve
