#include "engine/graphics/outline.h"

#include <algorithm>
#include <cmath>

namespace ve::outline {

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kMaxCurveSegments = 256;

Radius clean(Radius r) { return r.isZero() ? Radius{} : r; }

// Appends a quarter arc of an ellipse centred at c with radii (rx, ry), from angle a0 to a0 +
// pi/2 (angles measured clockwise on screen from +x). `quadrant` is 0..3; reverse runs it
// backwards. The first point is included, the last too.
void appendQuarter(std::vector<Offset>& out, Offset c, double rx, double ry, int quadrant, bool reverse,
                   bool pushEnds) {
  int n = quarterSegments(std::max(rx, ry));
  // Chords cut inside the arc; pushing the vertices out by sqrt(t / sin t) (t the angle per
  // chord) gives the polygon the arc's exact area, so small circles are not visibly thin.
  const double t = kHalfPi / n;
  double sinT, cosT;
  sinCos(t, sinT, cosT);
  // Where the arc meets a straight side its ends stay put, so the side stays exactly where
  // it should be.
  const double grow = std::sqrt(t / sinT);
  // Successive points by rotating through t each step: one sin and cos per arc.
  double co = 1, s = 0;
  size_t first = out.size();
  for (int k = 0; k <= n; ++k) {
    if (k == n) {
      co = 0;
      s = 1;
    } else if (k > 0) {
      double c2 = co * cosT - s * sinT;
      s = s * cosT + co * sinT;
      co = c2;
    }
    // Rotate (cos, sin) by quadrant * 90 degrees without any further trigonometry.
    double ux = co, uy = s;
    for (int q = 0; q < quadrant; ++q) {
      double t = ux;
      ux = -uy;
      uy = t;
    }
    const double g = (pushEnds || (k > 0 && k < n)) ? grow : 1.0;
    out.push_back({c.dx + rx * g * ux, c.dy + ry * g * uy});
  }
  if (reverse) std::reverse(out.begin() + long(first), out.end());
}
}  // namespace

void sinCos(double a, double& s, double& c) {
  // Taylor series to the x^17 term; the error at pi/2 is below 1e-13.
  double x2 = a * a;
  double term = a;
  s = a;
  for (int i = 1; i <= 8; ++i) {
    term *= -x2 / double((2 * i) * (2 * i + 1));
    s += term;
  }
  term = 1.0;
  c = 1.0;
  for (int i = 1; i <= 8; ++i) {
    term *= -x2 / double((2 * i - 1) * (2 * i));
    c += term;
  }
}

int quarterSegments(double radius) {
  // A chord across angle t of a circle of radius r strays r * t^2 / 8 from the arc; keeping that
  // under 1/20 px gives t = sqrt(0.4 / r), so (pi / 2) / t = 2.48 * sqrt(r) chords a quarter.
  // With the vertices pushed out to keep the area, the outline then strays at most about
  // 1/40 px either way.
  if (!(radius > 0)) return 1;
  double n = std::ceil(2.48 * std::sqrt(std::min(radius, 1e7)));
  return std::clamp(int(n), 2, kMaxCurveSegments);
}

RRect normalized(const RRect& in) {
  RRect r = in;
  r.topLeft = clean(r.topLeft);
  r.topRight = clean(r.topRight);
  r.bottomRight = clean(r.bottomRight);
  r.bottomLeft = clean(r.bottomLeft);
  double w = r.rect.width(), h = r.rect.height();
  double f = 1.0;
  auto limit = [&f](double sum, double side) {
    if (sum > side && sum > 0) f = std::min(f, side / sum);
  };
  limit(r.topLeft.x + r.topRight.x, w);
  limit(r.bottomLeft.x + r.bottomRight.x, w);
  limit(r.topLeft.y + r.bottomLeft.y, h);
  limit(r.topRight.y + r.bottomRight.y, h);
  if (f < 1.0) {
    for (Radius* c : {&r.topLeft, &r.topRight, &r.bottomRight, &r.bottomLeft}) {
      c->x *= f;
      c->y *= f;
    }
  }
  return r;
}

void appendRRect(std::vector<Offset>& out, const RRect& rr, bool reverse) {
  const Rect& b = rr.rect;
  size_t start = out.size();
  // Clockwise on screen (y down): top-right corner, bottom-right, bottom-left, top-left.
  // An ellipse (no straight sides left) has no side to keep in place.
  const bool ellipse = rr.topLeft.x + rr.topRight.x >= b.width() && rr.bottomLeft.x + rr.bottomRight.x >= b.width() &&
                       rr.topLeft.y + rr.bottomLeft.y >= b.height() && rr.topRight.y + rr.bottomRight.y >= b.height();
  auto corner = [&](Radius r, Offset cornerPoint, Offset center, int quadrant) {
    if (r.isZero()) out.push_back(cornerPoint);
    else appendQuarter(out, center, r.x, r.y, quadrant, false, ellipse);
  };
  corner(rr.topRight, b.topRight(), {b.right - rr.topRight.x, b.top + rr.topRight.y}, 3);
  corner(rr.bottomRight, b.bottomRight(), {b.right - rr.bottomRight.x, b.bottom - rr.bottomRight.y}, 0);
  corner(rr.bottomLeft, b.bottomLeft(), {b.left + rr.bottomLeft.x, b.bottom - rr.bottomLeft.y}, 1);
  corner(rr.topLeft, b.topLeft(), {b.left + rr.topLeft.x, b.top + rr.topLeft.y}, 2);
  if (reverse) std::reverse(out.begin() + long(start), out.end());
}

void appendCircle(std::vector<Offset>& out, Offset center, double radius) {
  for (int q = 0; q < 4; ++q) {
    appendQuarter(out, center, radius, radius, q, false, true);
    out.pop_back();  // the last point of each quarter is the first of the next
  }
}

std::vector<Contour> flatten(const Path& path, double sx, double sy, double tx, double ty) {
  std::vector<Contour> contours;
  const auto& verbs = path.verbs();
  const auto& pts = path.points();
  auto map = [&](Offset p) { return Offset{p.dx * sx + tx, p.dy * sy + ty}; };
  size_t pi = 0;
  Contour current;
  auto finish = [&](bool closed) {
    if (current.points.size() >= 2) {
      current.closed = closed;
      contours.push_back(std::move(current));
    }
    current = Contour{};
  };
  auto segmentsFor = [](double deviation) {
    // A chord of n equal parameter steps strays at most deviation / (8 n^2) from the curve.
    if (!(deviation > 0)) return 1;
    double n = std::ceil(std::sqrt(std::min(deviation, 1e9) / (8 * 0.02)));
    return std::clamp(int(n), 1, kMaxCurveSegments);
  };
  for (Path::Verb v : verbs) {
    switch (v) {
      case Path::Verb::move:
        finish(false);
        current.points.push_back(map(pts[pi++]));
        break;
      case Path::Verb::line:
        current.points.push_back(map(pts[pi++]));
        break;
      case Path::Verb::quad: {
        Offset p0 = current.points.empty() ? map(pts[pi]) : current.points.back();
        Offset p1 = map(pts[pi]), p2 = map(pts[pi + 1]);
        pi += 2;
        int n = segmentsFor(2 * (p0 - p1 * 2 + p2).distance());
        for (int k = 1; k <= n; ++k) {
          double t = double(k) / n, u = 1 - t;
          current.points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
        }
        break;
      }
      case Path::Verb::cubic: {
        Offset p0 = current.points.empty() ? map(pts[pi]) : current.points.back();
        Offset p1 = map(pts[pi]), p2 = map(pts[pi + 1]), p3 = map(pts[pi + 2]);
        pi += 3;
        double dd = std::max((p0 - p1 * 2 + p2).distance(), (p1 - p2 * 2 + p3).distance());
        int n = segmentsFor(6 * dd);
        for (int k = 1; k <= n; ++k) {
          double t = double(k) / n, u = 1 - t;
          current.points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
        }
        break;
      }
      case Path::Verb::close:
        if (!current.points.empty()) {
          Offset first = current.points.front();
          finish(true);
          current.points.push_back(first);  // a following line starts where the contour began
        }
        break;
    }
  }
  finish(false);
  // A lone point left by a close is not a contour.
  return contours;
}

void appendStroke(std::vector<std::vector<Offset>>& polys, const Contour& contour, double width, bool roundJoins) {
  const auto& p = contour.points;
  const size_t n = p.size();
  if (n < 2 || !(width > 0)) return;
  const double h = width / 2;
  const size_t segments = contour.closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    Offset a = p[i], b = p[(i + 1) % n];
    Offset d = b - a;
    double len = d.distance();
    if (!(len > 0)) continue;
    // The normal (d.y, -d.x) makes every rectangle clockwise on screen, like the circles.
    Offset nrm{d.dy / len * h, -d.dx / len * h};
    polys.push_back({a + nrm, b + nrm, b - nrm, a - nrm});
  }
  if (!roundJoins) return;
  for (size_t i = contour.closed ? 0 : 1; i < (contour.closed ? n : n - 1); ++i) {
    std::vector<Offset> join;
    appendCircle(join, p[i], h);
    polys.push_back(std::move(join));
  }
}

}  // namespace ve::outline
