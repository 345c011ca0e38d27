#pragma once
// The backdrop's pixels, kept between frames while the tree holds a floating layer: everything
// painted before the first floating layer (render_view.h). A frame repaints the backdrop here
// only where the content beneath changed, restores the target from here over the whole region
// it repaints, and paints the floating layers over that.
//
// The cache is valid only after a paint of the whole view captured it; a resize or a full
// repaint makes the next frame capture it again. Without floating layers it holds no memory.
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/render_object.h"

namespace ve {

class BackdropCache {
 public:
  bool valid() const { return valid_; }
  void invalidate() { valid_ = false; }
  // No floating layer any more: the memory goes back.
  void release();

  // Copies `region` of `frame` as the paint passes the first floating layer; the cache is sized
  // to the frame.
  void capture(const PixelBuffer& frame, const Rect& region);
  // After a paint of `frame` over `region`, whether it captured: only a capture of the whole
  // frame is one later frames can restore from.
  void endCapturingPaint(bool captured, const PixelBuffer& frame, const Rect& region);
  // Copies `region` of the cache into `frame`.
  void restore(PixelBuffer& frame, const Rect& region) const;
  // Where the changed part of the backdrop is painted again.
  PixelBuffer& pixels() { return pixels_; }

 private:
  PixelBuffer pixels_;
  bool valid_ = false;
};

// `dirty` (device pixels) grown, until it settles, by each floating layer that reads the
// backdrop and whose area or read rect it touches: by the area, so a change beneath shows in
// the layer, and by the read rect, so the layer reads restored pixels rather than the last
// frame's. Both are clipped to `view`.
Rect withBackdropReaders(const std::vector<RenderObject*>& floatingLayers, Rect dirty, double dpr, const Rect& view);

}  // namespace ve
