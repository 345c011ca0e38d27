#pragma once
// The canvas's private parts, shared by the sources that implement it (one per concept:
// canvas.cpp for state and layers, canvas_clip.cpp, canvas_fill.cpp, canvas_shadow.cpp,
// canvas_image.cpp, canvas_mask.cpp and canvas_magnifier.cpp).
#include <cmath>
#include <memory>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/graphics/canvas_sinks_p.h"
#include "engine/graphics/rasterizer.h"

namespace ve {

struct Canvas::State {
  double sx = 1, sy = 1, tx = 0, ty = 0;  // device = (x * sx + tx, y * sy + ty)
  Matrix4 matrix;
  IntRect scissor;                                     // device pixels that may change
  std::shared_ptr<const canvas_detail::ClipMask> mask;  // finer coverage inside the scissor, or none
};

struct Canvas::Layer {
  PixelBuffer pixels;
  IntRect bounds;  // device pixels the layer covers
  double opacity = 1;
  size_t depth = 0;  // the state count while the layer is open
};

struct Canvas::Scratch {
  CoverageRasterizer rasterizer;
  std::vector<Offset> points;
  std::vector<std::vector<Offset>> polygons;
  std::vector<uint8_t> row;
  std::vector<uint8_t> coverage;
  std::vector<uint8_t> coverage2;
  BackdropSnapshot backdrop;  // drawBackdropMagnified()'s copy, kept between calls
  canvas_detail::Surface surface;
};

namespace canvas_detail {

inline bool finite(double v) { return std::isfinite(v); }

// Current coordinates to device pixels under the state's scale and translation; the result
// is ordered (left <= right) even under a negative scale.
Rect mapRect(double sx, double sy, double tx, double ty, const Rect& r);
// The same for a rounded rect, whose corners trade places under a negative scale. An empty
// or NaN rect gives an empty result; radii come out normalized.
RRect mapRRect(double sx, double sy, double tx, double ty, const RRect& r);
bool isFiniteRRect(const RRect& r);

}  // namespace canvas_detail

}  // namespace ve
