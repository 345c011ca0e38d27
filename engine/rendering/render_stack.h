#pragma once
// A stack paints its children on top of each other, the last on top.
//
// Non-positioned children are laid out with the stack's constraints (loosened, or tightened to
// the biggest size with StackFit::expand) and placed by `alignment`; the stack is as big as the
// largest of them, or as big as allowed when all children are positioned.
// Positioned children have at least one of left, top, right, bottom, width, height. Along each
// axis: two of start, end and extent fix the child; a single distance places the child at
// that edge at its natural size; an extent alone sizes it and `alignment` places it.
#include <optional>

#include "engine/rendering/alignment.h"
#include "engine/rendering/render_container_box.h"

namespace ve {

enum class StackFit { loose, expand, passthrough };

struct StackPosition {
  std::optional<double> left, top, right, bottom, width, height;
  bool operator==(const StackPosition&) const = default;
  bool isPositioned() const { return left || top || right || bottom || width || height; }
  static StackPosition fromRect(const Rect& r) { return {r.left, r.top, {}, {}, r.width(), r.height()}; }
};

struct StackParentData : BoxParentData {
  StackPosition position;
};

class RenderStack : public RenderContainerBox {
 public:
  // Paints only its children.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderStack(Alignment alignment = Alignment::topLeft(), StackFit fit = StackFit::loose)
      : alignment_(alignment), fit_(fit) {}
  void setAlignment(Alignment a);
  void setFit(StackFit f);

  void paint(PaintingContext& context, Offset offset) override { paintChildren(context, offset); }

 protected:
  void setupParentData(RenderObject& child) const override { ensureParentData<StackParentData>(child); }
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override {
    return hitTestChildrenInReverse(result, position);
  }
  // The largest of the children that are not positioned (positioned ones follow the stack).
  double computeMinIntrinsicWidth(double height) override;
  double computeMaxIntrinsicWidth(double height) override;
  double computeMinIntrinsicHeight(double width) override;
  double computeMaxIntrinsicHeight(double width) override;

 private:
  template <class Measure>
  double largestUnpositioned(Measure measure) const;

  Alignment alignment_;
  StackFit fit_;
};

}  // namespace ve
