#include "engine/rendering/render_shifted_box.h"

namespace ve {

bool RenderShiftedBox::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child_) return false;
  RenderBox& c = *child_;
  return result.addWithPaintOffset(childOffset(c), position, [&](HitTestResult& r, Offset p) { return c.hitTest(r, p); });
}

void RenderPadding::setPadding(EdgeInsets p) {
  if (p == padding_) return;
  padding_ = p;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child_) {
    setSize(c.constrain({padding_.horizontal(), padding_.vertical()}));
    return;
  }
  child_->layout(c.deflate(padding_), true);
  setChildOffset(*child_, {padding_.left, padding_.top});
  Size cs = child_->size();
  setSize(c.constrain({cs.width + padding_.horizontal(), cs.height + padding_.vertical()}));
}

void RenderPositionedBox::setAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsLayout();
}

void RenderPositionedBox::setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor) {
  if (widthFactor == widthFactor_ && heightFactor == heightFactor_) return;
  widthFactor_ = widthFactor;
  heightFactor_ = heightFactor;
  markNeedsLayout();
}

void RenderPositionedBox::performLayout() {
  const BoxConstraints& c = constraints();
  bool shrinkW = widthFactor_.has_value() || !c.hasBoundedWidth();
  bool shrinkH = heightFactor_.has_value() || !c.hasBoundedHeight();
  if (!child_) {
    setSize(c.constrain({shrinkW ? 0 : kInfinity, shrinkH ? 0 : kInfinity}));
    return;
  }
  child_->layout(c.loosen(), true);
  Size cs = child_->size();
  setSize(c.constrain({shrinkW ? cs.width * widthFactor_.value_or(1.0) : kInfinity,
                       shrinkH ? cs.height * heightFactor_.value_or(1.0) : kInfinity}));
  setChildOffset(*child_, alignment_.inscribe(size(), cs));
}

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints& c) {
  if (c == additional_) return;
  additional_ = c;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  BoxConstraints c = additional_.enforce(constraints());
  if (child_) {
    child_->layout(c, true);
    setSize(child_->size());
  } else {
    setSize(c.constrain({0, 0}));
  }
}

}  // namespace ve
