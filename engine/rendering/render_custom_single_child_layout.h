#pragma once
// A box that lays its child out and then places it by the child's size: a menu opened at its
// button, a tooltip above or below its control, each kept inside the box. What the box does
// is a delegate's: its own size, the child's constraints and, once the child has its size,
// where it goes.
#include <memory>

#include "engine/rendering/render_shifted_box.h"

namespace ve {

class SingleChildLayoutDelegate {
 public:
  virtual ~SingleChildLayoutDelegate() = default;
  // The box's size: as big as allowed by default.
  virtual Size sizeFor(const BoxConstraints& constraints) const { return constraints.biggest(); }
  // The child's constraints, given the box's own.
  virtual BoxConstraints constraintsForChild(const BoxConstraints& constraints) const { return constraints; }
  // Where the child's top-left goes, given the box's size and the child's.
  virtual Offset positionForChild(Size size, Size childSize) const { return {}; }
  // Whether replacing `old` with this delegate can change the layout. Called only when the
  // two have the same dynamic type.
  virtual bool shouldRelayout(const SingleChildLayoutDelegate& old) const = 0;
};

class RenderCustomSingleChildLayout : public RenderShiftedBox {
 public:
  explicit RenderCustomSingleChildLayout(std::shared_ptr<const SingleChildLayoutDelegate> delegate)
      : delegate_(std::move(delegate)) {}
  const SingleChildLayoutDelegate& delegate() const { return *delegate_; }
  void setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> delegate);
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }

 protected:
  bool sizedByParent() const override { return true; }
  void performResize() override;
  void performLayout() override;
  // The box's size depends on the constraints alone, so its extents are that size at the
  // given extent.
  double computeMinIntrinsicWidth(double height) override { return sizeAt(kInfinity, height).width; }
  double computeMaxIntrinsicWidth(double height) override { return sizeAt(kInfinity, height).width; }
  double computeMinIntrinsicHeight(double width) override { return sizeAt(width, kInfinity).height; }
  double computeMaxIntrinsicHeight(double width) override { return sizeAt(width, kInfinity).height; }

 private:
  Size sizeAt(double width, double height) const;

  std::shared_ptr<const SingleChildLayoutDelegate> delegate_;
};

}  // namespace ve
