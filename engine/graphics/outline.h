#pragma once
// Device-space outlines of the canvas's shapes as polygons, ready for the rasterizer. Curves
// are flattened finely enough that no chord strays more than a twentieth of a pixel from the
// true curve; all maths is plain arithmetic and sqrt, identical on every platform.
#include <vector>

#include "engine/base/geometry.h"
#include "engine/graphics/path.h"

namespace ve::outline {

// The rrect with radii scaled down together so that adjacent corners never overlap, and
// zero-or-negative radii made exactly zero.
RRect normalized(const RRect& r);

// Appends the outline of a normalized rrect, clockwise on screen (or counter-clockwise when
// `reverse`), as one closed polygon.
void appendRRect(std::vector<Offset>& out, const RRect& r, bool reverse = false);

// Points of a full circle, clockwise on screen.
void appendCircle(std::vector<Offset>& out, Offset center, double radius);

// A flattened path: one polygon per contour, with whether the contour was closed.
struct Contour {
  std::vector<Offset> points;
  bool closed = false;
};
// Flattens `path` after mapping its points by (x * sx + tx, y * sy + ty).
std::vector<Contour> flatten(const Path& path, double sx, double sy, double tx, double ty);

// Appends, as separate polygons in `polys`, a stroke of `width` along the contour: one
// rectangle per segment (butt ends) and, where segments meet, a round join. All polygons
// wind the same way, so rasterized together their overlaps are covered once.
void appendStroke(std::vector<std::vector<Offset>>& polys, const Contour& contour, double width, bool roundJoins);

// sin and cos of an angle in [0, pi/2] from their series; used instead of the C library so
// outlines match bit for bit across platforms.
void sinCos(double angle, double& s, double& c);

// Segments needed for a quarter arc of the given radius (device pixels).
int quarterSegments(double radius);

}  // namespace ve::outline
