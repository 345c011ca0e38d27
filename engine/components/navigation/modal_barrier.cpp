#include "engine/components/navigation/modal_barrier.h"

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/gestures/gesture_detector.h"

namespace ve {

ComponentRef ModalBarrier::build(BuildContext&) const {
  ComponentRef fill = color ? ComponentRef(make<ColoredBox>(*color)) : ComponentRef(SizedBox::expand());
  GestureCallbacks callbacks;
  if (dismissible && onDismiss) callbacks.onTap = onDismiss;
  // Opaque: it is hit everywhere, painted or not, and so hides every pointer from what lies
  // beneath it.
  return make<GestureDetector>(std::move(callbacks), SizedBox::expand(fill), GestureOptions{.behavior = HitTestBehavior::opaque});
}

}  // namespace ve
