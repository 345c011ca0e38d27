#include "engine/rendering/render_padding.h"

namespace ve {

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

}  // namespace ve
