#pragma once
// A path of straight and curved segments in the caller's coordinates. Curves are flattened
// when the path is filled. Filled with the non-zero winding rule; open contours close implicitly.
#include <vector>

#include "engine/base/geometry.h"

namespace ve {

class Path {
 public:
  enum class Verb { move, line, quad, cubic, close };

  void moveTo(Offset p);
  void lineTo(Offset p);
  void quadTo(Offset control, Offset end);
  void cubicTo(Offset c1, Offset c2, Offset end);
  void close();

  void addRect(const Rect& r);
  void addRRect(const RRect& r);
  void addOval(const Rect& bounds);
  void addPolygon(const std::vector<Offset>& points, bool closed = true);

  bool isEmpty() const { return verbs_.empty(); }
  Rect bounds() const;  // of all points, control points included
  const std::vector<Verb>& verbs() const { return verbs_; }
  const std::vector<Offset>& points() const { return points_; }

 private:
  std::vector<Verb> verbs_;
  std::vector<Offset> points_;
};

}  // namespace ve
