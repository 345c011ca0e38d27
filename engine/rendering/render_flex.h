#pragma once
// Rows and columns. Children without a flex factor get their natural size along the main
// axis (unbounded there); the room left is shared among flexible children by their factors.
// A tight-fit child fills its share, a loose-fit one may be smaller.
//
// - The main-axis size is as large as the constraints allow (MainAxisSize::max, when bounded)
//   or the children's total (min).
// - When the children need more room than there is, the excess is overflow(): the children
//   are laid out at their sizes anyway, and painting clips them to the box.
// - Flexible children in an unbounded main axis are laid out as if they had no factor.
#include "engine/rendering/axis_direction.h"
#include "engine/rendering/render_container_box.h"

namespace ve {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class MainAxisSize { min, max };
enum class CrossAxisAlignment { start, end, center, stretch };
enum class FlexFit { tight, loose };

struct FlexParentData : BoxParentData {
  int flex = 0;  // 0: not flexible
  FlexFit fit = FlexFit::loose;
};

struct FlexLayout {
  Axis direction = Axis::horizontal;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  bool operator==(const FlexLayout&) const = default;
};

class RenderFlex : public RenderContainerBox {
 public:
  explicit RenderFlex(FlexLayout layout = {}) : layout_(layout) {}
  const FlexLayout& flexLayout() const { return layout_; }
  void setFlexLayout(const FlexLayout& layout);
  // How far the children reach past the main-axis end, 0 when they fit.
  double overflow() const { return overflow_; }

  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void setupParentData(RenderObject& child) const override;
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override {
    return hitTestChildrenInReverse(result, position);
  }
  std::optional<Rect> childClip() const override;
  double computeMinIntrinsicWidth(double height) override;
  double computeMaxIntrinsicWidth(double height) override;
  double computeMinIntrinsicHeight(double width) override;
  double computeMaxIntrinsicHeight(double width) override;

 private:
  enum class Extent { min, max };
  // Along the main axis: the inflexible children's sum, plus for the flexible ones the room
  // that gives each its own extent at its share.
  double mainIntrinsic(Extent extent, double crossExtent);
  // Across: the tallest child (of a row) once the main extent `mainExtent` is shared out as
  // layout would share it.
  double crossIntrinsic(Extent extent, double mainExtent);

  FlexLayout layout_;
  double overflow_ = 0;
};

}  // namespace ve
