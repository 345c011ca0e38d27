/*
 * Lays the child out under loosened constraints, picks its own size per axis, then aligns the
 * child in it.
 */
#include "engine/rendering/render_positioned_box.h"

namespace ve {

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
  // Infinity is cut down to the maximum by constrain(). With a maximum width of 300 and a child 40
  // wide, no factor gives 300 and a factor of 2 gives 80.
  setSize(c.constrain({shrinkW ? cs.width * widthFactor_.value_or(1.0) : kInfinity,
                       shrinkH ? cs.height * heightFactor_.value_or(1.0) : kInfinity}));
  // Needs the final size, so it comes after setSize().
  setChildOffset(*child_, alignment_.inscribe(size(), cs));
}

}  // namespace ve
