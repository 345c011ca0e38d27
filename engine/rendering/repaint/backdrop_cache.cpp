/*
 * Holds a frame-sized copy of the backdrop and works out how far a dirty rect must grow for the
 * layers that read it. A paint captures into the copy, endCapturingPaint() decides whether it
 * counts as valid, and later frames restore regions from it.
 */
#include "engine/rendering/repaint/backdrop_cache.h"

#include <algorithm>

#include "engine/rendering/repaint/device_pixels.h"

namespace ve {
namespace {

// `region` is on whole pixels inside both buffers.
void copyPixels(const PixelBuffer& from, PixelBuffer& to, const Rect& region) {
  // The casts lose nothing because the edges are whole numbers.
  const int left = int(region.left), width = int(region.right) - left;
  for (int y = int(region.top); y < int(region.bottom); ++y) std::copy_n(from.row(y) + left, width, to.row(y) + left);
}

}  // namespace

void BackdropCache::release() {
  pixels_ = PixelBuffer();
  valid_ = false;
}

void BackdropCache::capture(const PixelBuffer& frame, const Rect& region) {
  if (pixels_.width() != frame.width() || pixels_.height() != frame.height()) pixels_.resize(frame.width(), frame.height());
  copyPixels(frame, pixels_, region);
}

void BackdropCache::endCapturingPaint(bool captured, const PixelBuffer& frame, const Rect& region) {
  // A capture of part of the frame leaves the rest of the cache without current pixels, so it does
  // not count.
  valid_ = captured && region == Rect(0, 0, frame.width(), frame.height());
}

void BackdropCache::restore(PixelBuffer& frame, const Rect& region) const { copyPixels(pixels_, frame, region); }

Rect withBackdropReaders(const std::vector<RenderObject*>& floatingLayers, Rect dirty, double dpr, const Rect& view) {
  // Growing for one layer can reach another already passed over, so the list is walked again until
  // nothing changes. With layers at 0 to 10 and 8 to 20, dirt at 15 to 18 grows to 8 to 20 in the
  // first pass and to 0 to 20 in the second.
  for (bool grew = true; grew;) {
    grew = false;
    for (RenderObject* layer : floatingLayers) {
      std::optional<Rect> reads = layer->backdropReadBounds();
      if (!reads) continue;
      const Matrix4 m = layer->transformTo(nullptr);
      const Rect area = toDevice(m.transformRect(layer->visualBounds()), dpr).intersect(view);
      const Rect source = toDevice(m.transformRect(*reads), dpr).intersect(view);
      if (!area.overlaps(dirty) && !source.overlaps(dirty)) continue;
      const Rect grown = dirty.expandToInclude(area).expandToInclude(source);
      if (grown != dirty) {
        dirty = grown;
        grew = true;
      }
    }
  }
  return dirty;
}

}  // namespace ve
