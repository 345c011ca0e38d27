#pragma once
#include <optional>

#include "engine/rendering/alignment.h"
#include "engine/rendering/render_shifted_box.h"

namespace ve {

// Places its child at `alignment`. Along an axis with a factor, its size is the child's times
// the factor; otherwise it is as big as the constraints allow (or shrinks to the child when
// unbounded). Centring is alignment (0, 0).
class RenderPositionedBox : public RenderShiftedBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderPositionedBox(Alignment alignment = Alignment::center(), std::optional<double> widthFactor = {},
                               std::optional<double> heightFactor = {})
      : alignment_(alignment), widthFactor_(widthFactor), heightFactor_(heightFactor) {}
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  void setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor);

 protected:
  void performLayout() override;
  // The child's, times a factor where one is given.
  double computeMinIntrinsicWidth(double height) override {
    return RenderShiftedBox::computeMinIntrinsicWidth(height) * widthFactor_.value_or(1.0);
  }
  double computeMaxIntrinsicWidth(double height) override {
    return RenderShiftedBox::computeMaxIntrinsicWidth(height) * widthFactor_.value_or(1.0);
  }
  double computeMinIntrinsicHeight(double width) override {
    return RenderShiftedBox::computeMinIntrinsicHeight(width) * heightFactor_.value_or(1.0);
  }
  double computeMaxIntrinsicHeight(double width) override {
    return RenderShiftedBox::computeMaxIntrinsicHeight(width) * heightFactor_.value_or(1.0);
  }

 private:
  Alignment alignment_;
  std::optional<double> widthFactor_, heightFactor_;
};

}  // namespace ve
