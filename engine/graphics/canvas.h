#pragma once
// The canvas every layer above draws with. It paints into a PixelBuffer in physical pixels;
// callers draw in their own coordinates through a transform of translations and scales.
//
// - All edges are anti-aliased by coverage; blending is source-over on premultiplied colour.
// - Shapes partly or wholly outside the buffer or the clip are cut, never read out of bounds.
// - Empty or negative sizes, NaN and infinite coordinates draw nothing.
// - save()/restore() keep a stack of transform and clip; saveLayer() also starts an offscreen
//   layer that is composited once, with its opacity, when the matching restore() runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/graphics/int_rect.h"
#include "engine/graphics/path.h"
#include "engine/graphics/pixel_buffer.h"

namespace ve {

enum class PaintStyle { fill, stroke };

struct Paint {
  Color color = colors::black;
  PaintStyle style = PaintStyle::fill;
  double strokeWidth = 1.0;  // logical; a stroke is centred on the shape's outline
};

// Device pixels copied from a canvas, kept to be drawn again after the canvas has changed.
// Empty when nothing was copied.
struct BackdropSnapshot {
  PixelBuffer pixels;
  IntRect bounds;  // where the pixels were, in device pixels
};

struct BoxShadow {
  Color color = Color(0x33000000);
  Offset offset;
  double blurRadius = 0;    // logical; 0 paints the (spread) shape itself, as a fill would
  double spreadRadius = 0;  // grows the shape before blurring
};

// An 8-bit coverage bitmap, as the text layer produces for glyphs.
struct AlphaMask {
  int width = 0;
  int height = 0;
  int stride = 0;
  const uint8_t* pixels = nullptr;  // not owned
};

class Canvas {
 public:
  explicit Canvas(PixelBuffer& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  PixelBuffer& target() { return target_; }

  // ---- State ---------------------------------------------------------------------------
  void save();
  // Starts an offscreen layer for everything drawn until the matching restore(), which then
  // composites it once at `opacity` (0 to 1). `bounds` (in current coordinates) limits the
  // layer's size; absent means the current clip.
  void saveLayer(std::optional<Rect> bounds, double opacity);
  void restore();  // a restore with nothing saved does nothing
  int saveCount() const;  // 1 when nothing is saved
  void restoreToCount(int count);
  // True while an offscreen layer is open: drawing then lands in it, not in the target.
  bool drawsIntoLayer() const { return !layers_.empty(); }

  // While muted every drawing call below (and snapshotBackdrop) does nothing; saveLayer() opens
  // an empty layer that draws nothing either. Transforms, clips and save/restore work as usual.
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  void translate(double dx, double dy);
  void scale(double sx, double sy);
  // Current coordinates to physical pixels (only translation and scale are ever present).
  const Matrix4& transform() const;

  void clipRect(const Rect& r);
  void clipRRect(const RRect& r);
  void clipCircle(Offset center, double radius);
  // The clip's bounds in physical pixels, empty when nothing can be drawn.
  Rect deviceClipBounds() const;

  // ---- Drawing -------------------------------------------------------------------------
  void clear(Color c);  // the whole target (or layer), ignoring transform and clip
  void drawRect(const Rect& r, const Paint& paint);
  void drawRRect(const RRect& r, const Paint& paint);
  void drawCircle(Offset center, double radius, const Paint& paint);
  void drawLine(Offset a, Offset b, const Paint& paint);  // butt caps, width = strokeWidth
  void drawPath(const Path& path, const Paint& paint);    // stroke style strokes each segment
  // A blurred shadow of `shape`; a circle is an RRect whose radii are half its size.
  void drawShadow(const RRect& shape, const BoxShadow& shadow);
  // Draws `src` (in the image's pixels) of `image` into `dst` with bilinear filtering.
  void drawImage(const PixelBuffer& image, const Rect& src, const Rect& dst, double opacity = 1.0);
  // Blends `color` through a coverage mask whose top-left lands on the physical pixel
  // (deviceX, deviceY); the transform is not applied, the clip is.
  void drawMaskDevice(const AlphaMask& mask, int deviceX, int deviceY, Color color);
  // The magnifier: fills `dst` (current coordinates, cut by the clip) with the pixels painted
  // so far, scaled by `magnification` about `focalPoint`, so that the pixel under
  // `focalPoint` appears at dst's centre. Reads a snapshot, so it never samples its own output.
  void drawBackdropMagnified(const Rect& dst, Offset focalPoint, double magnification);
  // The same in two steps, so that a caller can draw (a shadow, say) between reading the
  // backdrop and drawing it magnified: the first copies the pixels that a magnifier with these
  // arguments reads under the current clip; the second draws them as drawBackdropMagnified()
  // would. Pixels the snapshot lacks repeat its nearest edge.
  BackdropSnapshot snapshotBackdrop(const Rect& dst, Offset focalPoint, double magnification);
  void drawMagnified(const BackdropSnapshot& snapshot, const Rect& dst, Offset focalPoint, double magnification);

 private:
  struct State;  // these three are defined in canvas_p.h
  struct Layer;
  struct Scratch;

  static std::unique_ptr<Scratch>& spareScratch();  // this thread's, kept between canvases

  // Helpers; blending takes premultiplied colour and device pixels.
  void bindSurface();  // points the scratch at the open layer, or the target
  void snapshotInto(BackdropSnapshot& snapshot, const Rect& dst, Offset focalPoint, double magnification);
  void fillRasterized(uint32_t color);  // the shape fed to the scratch's rasterizer
  void fillDeviceRect(const Rect& device, uint32_t color);
  // The scratch's polygons, rasterized together, in device rows [rowBegin, rowEnd).
  void fillPolygons(uint32_t color, int rowBegin = -2147483647, int rowEnd = 2147483647);
  void blendCoverageImage(const uint8_t* coverage, int stride, int deviceX, int deviceY, int width, int height,
                          uint32_t color);

  PixelBuffer& target_;
  std::vector<State> states_;
  std::vector<Layer> layers_;
  std::unique_ptr<Scratch> scratch_;  // reusable buffers, so drawing allocates rarely
  bool muted_ = false;
};

// RAII guard: save() on construction, restoreToCount() on destruction.
class CanvasSaver {
 public:
  explicit CanvasSaver(Canvas& c) : canvas_(c), count_(c.saveCount()) { c.save(); }
  ~CanvasSaver() { canvas_.restoreToCount(count_); }
  CanvasSaver(const CanvasSaver&) = delete;
  CanvasSaver& operator=(const CanvasSaver&) = delete;

 private:
  Canvas& canvas_;
  int count_;
};

}  // namespace ve
