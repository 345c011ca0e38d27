// The canvas's state: the stack of transforms and clips, offscreen layers, and the surface
// drawing currently lands on.
#include "engine/graphics/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/canvas_p.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/pixel_ops.h"

namespace ve {

namespace canvas_detail {

// A negative scale swaps opposite edges, so min and max put them back in order: left 1 and right 3
// with sx = -2 and tx = 10 map to 8 and 4, giving left 4 and right 8.
Rect mapRect(double sx, double sy, double tx, double ty, const Rect& r) {
  double l = r.left * sx + tx, rr = r.right * sx + tx;
  double t = r.top * sy + ty, b = r.bottom * sy + ty;
  return {std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)};
}

RRect mapRRect(double sx, double sy, double tx, double ty, const RRect& in) {
  RRect r = in;
  // Written as a negated test so that NaN edges, which fail every comparison, also yield the
  // default RRect.
  if (!(in.rect.right > in.rect.left && in.rect.bottom > in.rect.top)) return RRect{};
  r.rect = mapRect(sx, sy, tx, ty, in.rect);
  // A zero corner skips the multiplication, because 0 times an infinite scale would be NaN.
  auto sc = [&](Radius c) { return c.isZero() ? Radius{} : Radius{c.x * std::abs(sx), c.y * std::abs(sy)}; };
  r.topLeft = sc(in.topLeft);
  r.topRight = sc(in.topRight);
  r.bottomRight = sc(in.bottomRight);
  r.bottomLeft = sc(in.bottomLeft);
  // Radii belong to corners by position, so mirroring has to move them along with the edges; when
  // both scales are negative the two swaps together exchange diagonal corners.
  if (sx < 0) {
    std::swap(r.topLeft, r.topRight);
    std::swap(r.bottomLeft, r.bottomRight);
  }
  if (sy < 0) {
    std::swap(r.topLeft, r.bottomLeft);
    std::swap(r.topRight, r.bottomRight);
  }
  return outline::normalized(r);
}

bool isFiniteRRect(const RRect& r) {
  for (const Radius& c : {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft})
    if (!finite(c.x) || !finite(c.y)) return false;
  return r.rect.isFinite();
}

}  // namespace canvas_detail

using namespace canvas_detail;

// The scratch buffers of the last canvas this thread finished with. A frame is one canvas, so
// without them every frame would allocate (and zero) its rasterizer's rows, coverage images
// and magnifier snapshot again.
std::unique_ptr<Canvas::Scratch>& Canvas::spareScratch() {
  // One spare per thread, so handing it over needs no lock.
  thread_local std::unique_ptr<Scratch> spare;
  return spare;
}

// Taking the spare leaves it null, so a second canvas alive on the same thread allocates its own
// Scratch instead of sharing.
Canvas::Canvas(PixelBuffer& target)
    : target_(target), scratch_(spareScratch() ? std::move(spareScratch()) : std::make_unique<Scratch>()) {
  State s;
  s.scissor = {0, 0, target.width(), target.height()};
  if (s.scissor.isEmpty()) s.scissor = {};
  states_.push_back(s);
}

// The last canvas destroyed on a thread wins: its Scratch replaces, and thereby frees, any spare
// already there.
Canvas::~Canvas() { spareScratch() = std::move(scratch_); }

// ---- State -------------------------------------------------------------------------------

void Canvas::save() { states_.push_back(states_.back()); }

void Canvas::saveLayer(std::optional<Rect> bounds, double opacity) {
  State s = states_.back();
  IntRect area = s.scissor;
  if (bounds) {
    Rect d = s.matrix.transformRect(*bounds);
    area = IntRect::roundOut(d, area);
  }
  s.scissor = area;
  states_.push_back(s);
  Layer layer;
  // A layer opened while muted stays empty: nothing is drawn into it or composited from it.
  layer.bounds = muted_ ? IntRect{} : area;
  // NaN is handled first because clamp would pass it through to the lround in restore().
  layer.opacity = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  // Taken after the push, so it equals the stack size at which restore() must close this layer.
  // From one state, saveLayer() records 2; a nested save() makes the size 3, and its restore()
  // pops just that state.
  layer.depth = states_.size();
  if (!layer.bounds.isEmpty()) layer.pixels.resize(area.width(), area.height());
  layers_.push_back(std::move(layer));
}

void Canvas::restore() {
  // The bottom state is never popped, so states_.back() is valid everywhere.
  if (states_.size() <= 1) return;
  if (!layers_.empty() && layers_.back().depth == states_.size()) {
    // Both stacks are popped before compositing, so that layers_.back() is the parent layer and
    // states_.back() holds the outer clip.
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    states_.pop_back();
    const State& outer = states_.back();
    // An opacity of 0.5 becomes 128; anything below 1/510 rounds to 0 and the layer is dropped.
    const uint32_t alpha = uint32_t(std::lround(layer.opacity * 255.0));
    if (alpha == 0 || layer.bounds.isEmpty()) return;
    Surface dst;
    if (layers_.empty()) {
      dst = {target_.data(), target_.width(), 0, 0, {0, 0, target_.width(), target_.height()}};
    } else {
      Layer& parent = layers_.back();
      dst = {parent.pixels.data(), parent.pixels.width(), parent.bounds.left, parent.bounds.top, parent.bounds};
    }
    // Each pixel of the layer is blended once, at the layer's opacity, through the clip that
    // held when the layer began.
    IntRect area = layer.bounds.intersect(outer.scissor).intersect(dst.bounds);
    const ClipMask* mask = outer.mask.get();
    for (int y = area.top; y < area.bottom; ++y) {
      // Layer rows start at the layer's own corner: with bounds.left 40 and area.left 50, reading
      // starts at pixel 10.
      const uint32_t* src = layer.pixels.row(y - layer.bounds.top) + (area.left - layer.bounds.left);
      uint32_t* d = dst.at(area.left, y);
      const uint8_t* m = mask ? mask->at(area.left, y) : nullptr;
      for (int i = 0; i < area.width(); ++i) {
        uint32_t s = src[i];
        if (!s) continue;
        // Mask coverage and layer opacity multiply: 128 and 128 give 64.
        uint32_t a = m ? pixel::div255(alpha * m[i]) : alpha;
        d[i] = pixel::over(a == 255 ? s : pixel::scale(s, a), d[i]);
      }
    }
    return;
  }
  states_.pop_back();
}

int Canvas::saveCount() const { return int(states_.size()); }

void Canvas::restoreToCount(int count) {
  // restore() refuses to pop the last state, so a count below 1 would loop forever.
  count = std::max(count, 1);
  while (int(states_.size()) > count) restore();
}

void Canvas::translate(double dx, double dy) {
  State& s = states_.back();
  // The offset is in local units, hence the current scale: tx = 10, sx = 2 and dx = 5 give 20. The
  // matrix gets the same step to stay in agreement.
  s.tx += dx * s.sx;
  s.ty += dy * s.sy;
  s.matrix.translate(dx, dy);
}

void Canvas::scale(double sx, double sy) {
  State& s = states_.back();
  s.sx *= sx;
  s.sy *= sy;
  s.matrix.scale(sx, sy);
}

const Matrix4& Canvas::transform() const { return states_.back().matrix; }

// ---- Where drawing lands -----------------------------------------------------------------

void Canvas::bindSurface() {
  Surface& s = scratch_->surface;
  if (layers_.empty()) {
    s = {target_.data(), target_.width(), 0, 0, {0, 0, target_.width(), target_.height()}};
  } else {
    Layer& l = layers_.back();
    s = {l.pixels.data(), l.pixels.width(), l.bounds.left, l.bounds.top, l.bounds};
  }
  // An empty target, or a layer opened while muted, ends up with default bounds.
  if (s.bounds.isEmpty() || !s.pixels) s.bounds = {};
  // The row only grows here, so a Scratch passed on from a wider canvas keeps its larger buffer.
  if (scratch_->row.size() < size_t(std::max(target_.width(), s.bounds.width())) + 2)
    scratch_->row.resize(size_t(std::max(target_.width(), s.bounds.width())) + 2);
}

}  // namespace ve
