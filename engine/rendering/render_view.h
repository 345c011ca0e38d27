#pragma once
// The root of the render tree: a view of a logical size shown at a device pixel ratio. Its one
// child box is laid out tight to the logical size; painting scales logical to physical pixels.
//
// Transforms to the root (RenderObject::transformTo) end in the view's logical coordinates;
// the device pixel ratio applies only when painting.
//
// Floating layers. Paint order splits the tree at its first floating layer: the backdrop is
// everything painted before that layer, and the rest (the layer and whatever follows it) is
// painted over the backdrop. While the tree holds a floating layer the view keeps the
// backdrop's pixels in a buffer of its own, so a frame
//   1. paints the backdrop again, into that buffer, only where content beneath changed;
//   2. copies the buffer into the target over the whole repainted region;
//   3. paints the layers' part over it, in that region only.
// A layer that moves repaints its old and new areas from the buffer, and the app beneath is
// not painted at all. The region grows, until it settles, by each layer that reads the
// backdrop (backdropReadBounds()) and whose area or read rect it touches: by its area, so a
// change beneath shows in the layer, and by its read rect, so that the layer reads restored
// pixels rather than the last frame's. The first frame with a floating layer, and any frame
// after the cache was lost (a resize, a full repaint), paints everything once and copies the
// backdrop as it passes the first layer. A first floating layer inside an opacity group cannot
// be kept apart from the group, so the view then repaints everything in every changed frame.
//
// Scrolling. A viewport whose offset alone changed may have its painted pixels moved in the
// target instead of repainted (repaint/scroll_blit.h); the frame then repaints the strip that
// came into view and whatever else changed, where it was and where it is now: as two regions
// when their bounds would take in much more (a scrollbar's thumb at the side, far from the
// strip).
//
// What a frame repaints is planned in repaint/ (repaint_plan.h) before anything is painted;
// the view carries the plan out.
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/graphics/canvas.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/box_child_slot.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_box.h"
#include "engine/rendering/repaint/backdrop_cache.h"

namespace ve {

class RenderView : public BoxChildSlot<RenderObject> {
 public:
  RenderView();
  ~RenderView() override;

  // Makes this the root of `owner`'s tree and asks for the first layout.
  void attachToOwner(PipelineOwner& owner);

  void setConfiguration(Size logicalSize, double devicePixelRatio);
  Size logicalSize() const { return logicalSize_; }
  double devicePixelRatio() const { return devicePixelRatio_; }
  // The physical size in whole pixels (the logical size times the ratio, rounded).
  int physicalWidth() const;
  int physicalHeight() const;

  // What shows where nothing is painted; must be opaque, as it erases what was there.
  void setBackground(Color c);

  // Hit tests the whole view at a point in logical coordinates; adds the view itself last.
  void hitTest(HitTestResult& result, Offset position);

  // Paints what changed since the last call into `target`, which is resized to the physical
  // size when it differs (and then wholly repainted). Returns the device pixels drawn: empty
  // when nothing changed, in which case nothing is touched. Layout must have been flushed.
  Rect paintFrame(PixelBuffer& target);
  // The next paintFrame() repaints everything (after the target's pixels were lost).
  void markNeedsFullRepaint();

  void paint(PaintingContext& context, Offset offset) override;
  Rect paintBounds() const override { return Rect::fromOffsetSize({}, logicalSize_); }
  // The background, under everything.
  OwnPaint ownPaint() const override { return OwnPaint::opaqueFill; }

 protected:
  void performLayout() override;

 private:
  // One pass over the whole tree in `region`; copies the backdrop when it can.
  void paintEverything(PixelBuffer& target, const Rect& region);
  // The three steps above; false when the first floating layer turned out to be in a group.
  bool paintOverBackdrop(PixelBuffer& target, const Rect& region, const Rect& backdropRegion);
  void paintPass(Canvas& canvas, const Rect& region, PaintingContext& context);

  Size logicalSize_;
  double devicePixelRatio_ = 1.0;
  Color background_ = colors::white;
  bool fullRepaint_ = true;
  BackdropCache backdrop_;
};

}  // namespace ve
