#pragma once
// Single-child boxes that place their child at an offset: padding and alignment.
#include <optional>

#include "engine/rendering/alignment.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Paints and hit tests the child at its parent-data offset.
class RenderShiftedBox : public RenderSingleChildBox {
 public:
  void paint(PaintingContext& context, Offset offset) override {
    if (child_) context.paintChild(*child_, offset + childOffset(*child_));
  }

 protected:
  bool hitTestChildren(HitTestResult& result, Offset position) override;
};

// Insets its child by `padding`; without a child it is the padding's size.
class RenderPadding : public RenderShiftedBox {
 public:
  explicit RenderPadding(EdgeInsets padding = {}) : padding_(padding) {}
  const EdgeInsets& padding() const { return padding_; }
  void setPadding(EdgeInsets p);

 protected:
  void performLayout() override;

 private:
  EdgeInsets padding_;
};

// Places its child at `alignment`. Along an axis with a factor, its size is the child's times
// the factor; otherwise it is as big as the constraints allow (or shrinks to the child when
// unbounded). Centring is alignment (0, 0).
class RenderPositionedBox : public RenderShiftedBox {
 public:
  explicit RenderPositionedBox(Alignment alignment = Alignment::center(), std::optional<double> widthFactor = {},
                               std::optional<double> heightFactor = {})
      : alignment_(alignment), widthFactor_(widthFactor), heightFactor_(heightFactor) {}
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  void setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor);

 protected:
  void performLayout() override;

 private:
  Alignment alignment_;
  std::optional<double> widthFactor_, heightFactor_;
};

// Lays its child out within its own constraints narrowed by `additional` (a fixed-size box
// passes tight constraints for the axes it fixes).
class RenderConstrainedBox : public RenderProxyBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints additional = {}) : additional_(additional) {}
  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(const BoxConstraints& c);

 protected:
  void performLayout() override;

 private:
  BoxConstraints additional_;
};

}  // namespace ve
