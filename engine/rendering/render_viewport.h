#pragma once
// A box that shows one child, however long, through a window of its own size: the child is
// laid out with the viewport's cross-axis extent and no limit along the axis, shifted by the
// offset's pixels and clipped to the viewport. The viewport tells the offset its extent and
// the scroll range (0 to the child's overflow), and repaints when the pixels change.
//
// Edges: the viewport takes the biggest size its constraints allow; along the axis they must
// be bounded (an unbounded viewport is a programming error and takes the smallest size).
//
// Its intrinsic sizes are its child's, the child measured without limit along the axis: a
// parent that sizes it to its content (a menu as tall as its rows, unless the screen is
// shorter) gets the content's extent.
#include <memory>

#include "engine/rendering/box_child_slot.h"
#include "engine/rendering/render_viewport_base.h"

namespace ve {

class RenderViewport : public BoxChildSlot<RenderViewportBase> {
 public:
  RenderViewport(AxisDirection direction, std::shared_ptr<ViewportOffset> offset);

  void paint(PaintingContext& context, Offset offset) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;

 protected:
  void offsetChanged() override;
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) override;
  double computeMaxIntrinsicWidth(double height) override;
  double computeMinIntrinsicHeight(double width) override;
  double computeMaxIntrinsicHeight(double width) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  Offset contentPaintOffset() const;
};

}  // namespace ve
