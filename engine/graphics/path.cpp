/*
 * Records a path as a list of verbs and a separate list of the points they use: one for a move or
 * line, two for a quad, three for a cubic, none for a close. outline::flatten walks both lists
 * with one running point index, so a verb pushed with the wrong number of points would shift all
 * later ones. The shape methods build on the same basic calls.
 */
#include "engine/graphics/path.h"

namespace ve {

namespace {
// A quarter of an ellipse as one cubic: the control points sit this fraction of the radius
// along the tangents (the usual 4/3 * (sqrt(2) - 1)).
constexpr double kQuarterArc = 0.5522847498307936;
}  // namespace

void Path::moveTo(Offset p) {
  verbs_.push_back(Verb::move);
  points_.push_back(p);
}

void Path::lineTo(Offset p) {
  // Only an empty path gets this implied move; after a close, flatten resumes from the closed
  // contour's first point.
  if (verbs_.empty()) moveTo(p);
  verbs_.push_back(Verb::line);
  points_.push_back(p);
}

void Path::quadTo(Offset control, Offset end) {
  if (verbs_.empty()) moveTo(control);
  verbs_.push_back(Verb::quad);
  points_.push_back(control);
  points_.push_back(end);
}

void Path::cubicTo(Offset c1, Offset c2, Offset end) {
  if (verbs_.empty()) moveTo(c1);
  verbs_.push_back(Verb::cubic);
  points_.push_back(c1);
  points_.push_back(c2);
  points_.push_back(end);
}

void Path::close() {
  if (!verbs_.empty() && verbs_.back() != Verb::close) verbs_.push_back(Verb::close);
}

void Path::addRect(const Rect& r) {
  addPolygon({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

void Path::addRRect(const RRect& rr) {
  const Rect& r = rr.rect;
  Radius tl = rr.topLeft, tr = rr.topRight, br = rr.bottomRight, bl = rr.bottomLeft;
  // The line ends below use the radii directly, so a corner treated as zero must have both parts
  // cleared to reach the rect's corner.
  if (tl.isZero()) tl = {};
  if (tr.isZero()) tr = {};
  if (br.isZero()) br = {};
  if (bl.isZero()) bl = {};
  const double k = kQuarterArc;
  moveTo({r.left + tl.x, r.top});
  lineTo({r.right - tr.x, r.top});
  // With right 100, top 0 and radii of 10, the curve leaves (90, 0) with controls near (95.52, 0)
  // and (100, 4.48), ending at (100, 10).
  if (!tr.isZero())
    cubicTo({r.right - tr.x + tr.x * k, r.top}, {r.right, r.top + tr.y - tr.y * k}, {r.right, r.top + tr.y});
  lineTo({r.right, r.bottom - br.y});
  if (!br.isZero())
    cubicTo({r.right, r.bottom - br.y + br.y * k}, {r.right - br.x + br.x * k, r.bottom},
            {r.right - br.x, r.bottom});
  lineTo({r.left + bl.x, r.bottom});
  if (!bl.isZero())
    cubicTo({r.left + bl.x - bl.x * k, r.bottom}, {r.left, r.bottom - bl.y + bl.y * k}, {r.left, r.bottom - bl.y});
  lineTo({r.left, r.top + tl.y});
  if (!tl.isZero())
    cubicTo({r.left, r.top + tl.y - tl.y * k}, {r.left + tl.x - tl.x * k, r.top}, {r.left + tl.x, r.top});
  close();
}

void Path::addOval(const Rect& b) {
  addRRect(RRect(b, Radius(b.width() / 2, b.height() / 2)));
}

void Path::addPolygon(const std::vector<Offset>& points, bool closed) {
  if (points.empty()) return;
  moveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
  if (closed) close();
}

// Control points count too, so the box can exceed the curve: a quad through (0, 0), (5, 10), (10,
// 0) peaks at y = 5, yet bottom is 10.
Rect Path::bounds() const {
  if (points_.empty()) return {};
  Rect b{points_[0].dx, points_[0].dy, points_[0].dx, points_[0].dy};
  for (const Offset& p : points_) {
    b.left = std::min(b.left, p.dx);
    b.top = std::min(b.top, p.dy);
    b.right = std::max(b.right, p.dx);
    b.bottom = std::max(b.bottom, p.dy);
  }
  return b;
}

}  // namespace ve
