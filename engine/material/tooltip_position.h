#pragma once
// Where a tooltip goes in its overlay: centred horizontally on the control, `verticalOffset`
// above or below the control's centre, kept `margin` from the overlay's edges. It goes on the
// preferred side when it fits there, on the other side when it fits only there.
#include "engine/base/geometry.h"
#include "engine/rendering/render_custom_single_child_layout.h"

namespace ve {

struct TooltipPlacement {
  Rect target;  // the control, in the overlay's coordinates
  double verticalOffset = 24;
  bool preferBelow = true;
  EdgeInsets margin{};
  bool operator==(const TooltipPlacement&) const = default;

  // The label's top-left in an overlay of `overlay` size.
  Offset position(Size overlay, Size label) const;
  bool below(Size overlay, Size label) const;
};

class TooltipPositionDelegate final : public SingleChildLayoutDelegate {
 public:
  explicit TooltipPositionDelegate(TooltipPlacement placement) : placement_(placement) {}
  BoxConstraints constraintsForChild(const BoxConstraints& constraints) const override;
  Offset positionForChild(Size size, Size childSize) const override { return placement_.position(size, childSize); }
  bool shouldRelayout(const SingleChildLayoutDelegate& old) const override {
    return !(static_cast<const TooltipPositionDelegate&>(old).placement_ == placement_);
  }

 private:
  TooltipPlacement placement_;
};

}  // namespace ve
