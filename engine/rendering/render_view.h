#pragma once
// The root of the render tree: a view of a logical size shown at a device pixel ratio. Its one
// child box is laid out tight to the logical size; painting scales logical to physical pixels.
//
// Transforms to the root (RenderObject::transformTo) end in the view's logical coordinates;
// the device pixel ratio applies only when painting.
#include <memory>

#include "engine/base/color.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/box_child_slot.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_box.h"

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

 protected:
  void performLayout() override;

 private:
  Rect dirtyDeviceRegion() const;

  Size logicalSize_;
  double devicePixelRatio_ = 1.0;
  Color background_ = colors::white;
  bool fullRepaint_ = true;
};

}  // namespace ve
