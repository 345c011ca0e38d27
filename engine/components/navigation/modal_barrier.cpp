#include "engine/components/navigation/modal_barrier.h"

#include "engine/components/basic/block_semantics.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/gestures/gesture_detector.h"

namespace ve {

ComponentRef ModalBarrier::build(BuildContext&) const {
  ComponentRef fill = color ? ComponentRef(make<ColoredBox>(*color)) : ComponentRef(SizedBox::expand());
  GestureCallbacks callbacks;
  if (dismissible && onDismiss) callbacks.onTap = onDismiss;
  // Opaque: it is hit everywhere, painted or not, and so hides every pointer from what lies
  // beneath it.
  ComponentRef barrier =
      make<GestureDetector>(std::move(callbacks), SizedBox::expand(fill), GestureOptions{.behavior = HitTestBehavior::opaque});
  // A screen reader sees the barrier, by its label, and nothing of what it covers; it presses a
  // dismissible one as a tap would.
  if (!label.empty())
    barrier = make<Semantics>(SemanticsProperties{.label = label, .button = dismissible},
                              dismissible ? onDismiss : std::function<void()>{}, barrier, /*container=*/true);
  return make<BlockSemantics>(barrier);
}

}  // namespace ve
