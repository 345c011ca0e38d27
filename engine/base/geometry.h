#pragma once
// Geometry in logical or physical pixels, as 64-bit floats.
//
// Edge behaviour, written down once:
// - A Rect is [left, right) x [top, bottom). It is empty when right <= left or bottom <= top;
//   an empty rect contains no point and intersects nothing.
// - NaN in any coordinate makes a rect empty (every comparison with NaN is false), so drawing
//   code that checks isEmpty() draws nothing for it.
// - Matrix4 is column-major like the usual graphics convention: m[col * 4 + row].
#include <algorithm>
#include <array>
#include <cmath>

namespace ve {

struct Offset {
  double dx = 0, dy = 0;
  constexpr Offset() = default;
  constexpr Offset(double x, double y) : dx(x), dy(y) {}
  constexpr Offset operator+(Offset o) const { return {dx + o.dx, dy + o.dy}; }
  constexpr Offset operator-(Offset o) const { return {dx - o.dx, dy - o.dy}; }
  constexpr Offset operator-() const { return {-dx, -dy}; }
  constexpr Offset operator*(double s) const { return {dx * s, dy * s}; }
  constexpr Offset operator/(double s) const { return {dx / s, dy / s}; }
  Offset& operator+=(Offset o) { dx += o.dx; dy += o.dy; return *this; }
  Offset& operator-=(Offset o) { dx -= o.dx; dy -= o.dy; return *this; }
  constexpr bool operator==(const Offset&) const = default;
  double distance() const { return std::hypot(dx, dy); }
  bool isFinite() const { return std::isfinite(dx) && std::isfinite(dy); }
};

struct Size {
  double width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(double w, double h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
  constexpr Size operator*(double s) const { return {width * s, height * s}; }
  constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
  bool isFinite() const { return std::isfinite(width) && std::isfinite(height); }
  constexpr bool contains(Offset p) const { return p.dx >= 0 && p.dy >= 0 && p.dx < width && p.dy < height; }
};

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  constexpr Rect() = default;
  constexpr Rect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
  static constexpr Rect fromLTWH(double l, double t, double w, double h) { return {l, t, l + w, t + h}; }
  static constexpr Rect fromOffsetSize(Offset o, Size s) { return {o.dx, o.dy, o.dx + s.width, o.dy + s.height}; }
  static constexpr Rect fromCenter(Offset c, double w, double h) {
    return {c.dx - w / 2, c.dy - h / 2, c.dx + w / 2, c.dy + h / 2};
  }
  static constexpr Rect fromCircle(Offset c, double r) { return {c.dx - r, c.dy - r, c.dx + r, c.dy + r}; }
  // The smallest rect containing both points.
  static Rect fromPoints(Offset a, Offset b) {
    return {std::min(a.dx, b.dx), std::min(a.dy, b.dy), std::max(a.dx, b.dx), std::max(a.dy, b.dy)};
  }

  constexpr double width() const { return right - left; }
  constexpr double height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Offset topRight() const { return {right, top}; }
  constexpr Offset bottomLeft() const { return {left, bottom}; }
  constexpr Offset bottomRight() const { return {right, bottom}; }
  constexpr Offset center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool isEmpty() const { return !(right > left && bottom > top); }
  bool isFinite() const {
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
  }
  constexpr bool contains(Offset p) const { return p.dx >= left && p.dx < right && p.dy >= top && p.dy < bottom; }
  constexpr bool operator==(const Rect&) const = default;

  constexpr Rect translate(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect shift(Offset o) const { return translate(o.dx, o.dy); }
  constexpr Rect inflate(double d) const { return {left - d, top - d, right + d, bottom + d}; }
  constexpr Rect deflate(double d) const { return inflate(-d); }
  // Empty (all zero) when the two do not overlap.
  Rect intersect(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) return {};
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.isEmpty() ? Rect{} : r;
  }
  bool overlaps(const Rect& o) const { return !intersect(o).isEmpty(); }
  // The union; an empty operand is ignored.
  Rect expandToInclude(const Rect& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
};

struct Radius {
  double x = 0, y = 0;
  constexpr Radius() = default;
  constexpr Radius(double rx, double ry) : x(rx), y(ry) {}
  static constexpr Radius circular(double r) { return {r, r}; }
  constexpr bool isZero() const { return !(x > 0 && y > 0); }
  constexpr bool operator==(const Radius&) const = default;
};

// A rect with per-corner elliptical radii. Radii larger than the rect are scaled down
// together when drawn, so a radius of half the height or more gives a stadium.
struct RRect {
  Rect rect;
  Radius topLeft, topRight, bottomRight, bottomLeft;
  constexpr RRect() = default;
  constexpr explicit RRect(Rect r) : rect(r) {}
  constexpr RRect(Rect r, Radius all) : rect(r), topLeft(all), topRight(all), bottomRight(all), bottomLeft(all) {}
  constexpr RRect(Rect r, Radius tl, Radius tr, Radius br, Radius bl)
      : rect(r), topLeft(tl), topRight(tr), bottomRight(br), bottomLeft(bl) {}
  static constexpr RRect circular(Rect r, double radius) { return {r, Radius::circular(radius)}; }
  constexpr bool isRect() const {
    return topLeft.isZero() && topRight.isZero() && bottomRight.isZero() && bottomLeft.isZero();
  }
  constexpr bool operator==(const RRect&) const = default;
  RRect shift(Offset o) const { RRect r = *this; r.rect = rect.shift(o); return r; }
  // The same shape grown by d on every side, radii grown with it (never below zero).
  RRect inflate(double d) const {
    auto g = [d](Radius r) { return r.isZero() ? r : Radius{std::max(0.0, r.x + d), std::max(0.0, r.y + d)}; };
    return {rect.inflate(d), g(topLeft), g(topRight), g(bottomRight), g(bottomLeft)};
  }
};

struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
  constexpr EdgeInsets() = default;
  constexpr EdgeInsets(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  constexpr double horizontal() const { return left + right; }
  constexpr double vertical() const { return top + bottom; }
  constexpr bool operator==(const EdgeInsets&) const = default;
  constexpr Rect deflateRect(const Rect& r) const { return {r.left + left, r.top + top, r.right - right, r.bottom - bottom}; }
  constexpr Rect inflateRect(const Rect& r) const { return {r.left - left, r.top - top, r.right + right, r.bottom + bottom}; }
  constexpr EdgeInsets operator*(double s) const { return {left * s, top * s, right * s, bottom * s}; }
};

// A 4x4 matrix, column-major: m[col * 4 + row]. Points are column vectors (x, y, 0, 1).
class Matrix4 {
 public:
  constexpr Matrix4() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
  static constexpr Matrix4 identity() { return {}; }
  static Matrix4 translation(double dx, double dy, double dz = 0) {
    Matrix4 r; r.m_[12] = dx; r.m_[13] = dy; r.m_[14] = dz; return r;
  }
  static Matrix4 scaling(double sx, double sy, double sz = 1) {
    Matrix4 r; r.m_[0] = sx; r.m_[5] = sy; r.m_[10] = sz; return r;
  }
  double operator()(int row, int col) const { return m_[col * 4 + row]; }
  double& operator()(int row, int col) { return m_[col * 4 + row]; }
  const std::array<double, 16>& storage() const { return m_; }
  bool operator==(const Matrix4&) const = default;

  // this * o: o is applied first, then this.
  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
        r(row, col) = s;
      }
    return r;
  }
  void translate(double dx, double dy) { *this = *this * translation(dx, dy); }
  void scale(double sx, double sy) { *this = *this * scaling(sx, sy); }

  Offset transformPoint(Offset p) const {
    double x = m_[0] * p.dx + m_[4] * p.dy + m_[12];
    double y = m_[1] * p.dx + m_[5] * p.dy + m_[13];
    double w = m_[3] * p.dx + m_[7] * p.dy + m_[15];
    if (w != 1.0 && w != 0.0) { x /= w; y /= w; }
    return {x, y};
  }
  // The bounding rect of the four transformed corners.
  Rect transformRect(const Rect& r) const {
    Offset a = transformPoint(r.topLeft()), b = transformPoint(r.topRight());
    Offset c = transformPoint(r.bottomLeft()), d = transformPoint(r.bottomRight());
    return {std::min({a.dx, b.dx, c.dx, d.dx}), std::min({a.dy, b.dy, c.dy, d.dy}),
            std::max({a.dx, b.dx, c.dx, d.dx}), std::max({a.dy, b.dy, c.dy, d.dy})};
  }
  double determinant() const;
  // False (and the result untouched) when the matrix is singular.
  bool invert(Matrix4& out) const;

 private:
  constexpr Matrix4(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
                    double a8, double a9, double a10, double a11, double a12, double a13, double a14, double a15)
      : m_{a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15} {}
  std::array<double, 16> m_;
};

}  // namespace ve
