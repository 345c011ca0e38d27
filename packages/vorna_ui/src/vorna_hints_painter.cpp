/*
 * Draws the scrim, then walks the shared placement list: each control gets its outline, and each
 * placed badge a connector whose ends paint() works out from the badge's side. point() then draws
 * that connector along one axis. The scrim does not depend on the list, so a null list still gets
 * it.
 */
#include "packages/vorna_ui/src/vorna_hints_painter.h"

#include <algorithm>

#include "engine/graphics/path.h"

namespace vorna_ui::detail {
namespace {

constexpr double kOutlineGrow = 2;
constexpr double kTailLength = 7;
// Not below kTailLength, so the line from the tail's apex never runs backwards.
constexpr double kLineFrom = 8;  // gaps up to this get the tail alone

}  // namespace

void HintsPainter::paint(ve::Canvas& canvas, ve::Size size) const {
  canvas.drawRect(ve::Rect::fromOffsetSize({}, size), ve::Paint{.color = scrimColor, .style = ve::PaintStyle::fill, .strokeWidth = 1});
  const ve::Paint outline{.color = outlineColor, .style = ve::PaintStyle::stroke, .strokeWidth = 1.5};
  const ve::Paint line{.color = badgeColor, .style = ve::PaintStyle::stroke, .strokeWidth = 2};
  const ve::Paint tail{.color = badgeColor, .style = ve::PaintStyle::fill, .strokeWidth = 1};
  if (!placed) return;
  for (const Placed& p : *placed) {
    const ve::Rect& t = p.target;
    canvas.drawRRect(ve::RRect::circular(t.inflate(kOutlineGrow), 8), outline);
    if (!p.rect) continue;
    const ve::Rect& b = *p.rect;
    // Follows the control's centre but stays 12 inside the badge's ends: a badge from 200 to 300
    // with a control centred at 110 gives 212. The max keeps the clamp's bounds in order for
    // badges narrower than 24.
    const double cx = std::clamp(t.left + t.width() / 2, b.left + 12, std::max(b.left + 12, b.right - 12));
    const double cy = std::clamp(t.top + t.height() / 2, b.top + 8, std::max(b.top + 8, b.bottom - 8));
    switch (p.side) {
      case Side::above:
        // Starts 1 inside the badge. In the nearest row the gap is then 10 + 1 - 2 = 9, so a line
        // of 2 follows the tail of 7.
        point(canvas, {cx, b.bottom - 1}, {cx, t.top - kOutlineGrow}, {6, 0}, line, tail, +1, true);
        break;
      case Side::below:
        point(canvas, {cx, b.top + 1}, {cx, t.bottom + kOutlineGrow}, {6, 0}, line, tail, -1, true);
        break;
      case Side::left:
        point(canvas, {b.right - 1, cy}, {t.left - kOutlineGrow, cy}, {0, 6}, line, tail, +1, false);
        break;
      case Side::right:
        point(canvas, {b.left + 1, cy}, {t.right + kOutlineGrow, cy}, {0, 6}, line, tail, -1, false);
        break;
    }
  }
}

void HintsPainter::point(ve::Canvas& canvas, ve::Offset start, ve::Offset end, ve::Offset halfBase,
                         const ve::Paint& line, const ve::Paint& tail, double direction, bool vertical) {
  const double gap = (vertical ? end.dy - start.dy : end.dx - start.dx) * direction;
  // A gap shorter than the tail shortens it, so the apex stops at the outline.
  const double reach = direction * std::min(gap, kTailLength);
  const ve::Offset apex = vertical ? ve::Offset(start.dx, start.dy + reach) : ve::Offset(start.dx + reach, start.dy);
  if (gap > kLineFrom) canvas.drawLine(apex, end, line);
  ve::Path triangle;
  triangle.moveTo({start.dx - halfBase.dx, start.dy - halfBase.dy});
  triangle.lineTo({start.dx + halfBase.dx, start.dy + halfBase.dy});
  triangle.lineTo(apex);
  triangle.close();
  canvas.drawPath(triangle, tail);
}

bool HintsPainter::shouldRepaint(const ve::CustomPainter& old) const {
  const auto* o = dynamic_cast<const HintsPainter*>(&old);
  if (!o) return true;
  // Compares the list pointers, not their contents: an equal list in another object repaints.
  return o->placed != placed || !(o->badgeColor == badgeColor) || !(o->scrimColor == scrimColor);
}

}  // namespace vorna_ui::detail
