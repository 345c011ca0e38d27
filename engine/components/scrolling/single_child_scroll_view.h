#pragma once
// Scrolls one child that may be longer than the room it is given: for small content (a form,
// a dialog's text) that is laid out whole. Long lists belong in a ListView.
#include "engine/components/core/stateless.h"
#include "engine/components/scrolling/primary_scroll_controller.h"
#include "engine/components/scrolling/scrollable.h"
#include "engine/components/scrolling/viewport.h"

namespace ve {

struct SingleChildScrollViewOptions {
  Axis scrollDirection = Axis::vertical;
  bool reverse = false;
  std::shared_ptr<ScrollController> controller = nullptr;
  bool primary = false;
  std::shared_ptr<const ScrollPhysics> physics = nullptr;
};

class SingleChildScrollView final : public StatelessComponent {
 public:
  explicit SingleChildScrollView(ComponentRef child, SingleChildScrollViewOptions options = {}, Key key = {})
      : StatelessComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const SingleChildScrollViewOptions options;

  ComponentRef build(BuildContext& context) const override {
    ScrollableOptions scroll;
    const bool vertical = options.scrollDirection == Axis::vertical;
    scroll.axisDirection = vertical ? (options.reverse ? AxisDirection::up : AxisDirection::down)
                                    : (options.reverse ? AxisDirection::left : AxisDirection::right);
    scroll.controller = options.controller;
    // A primary one without its own follows the PrimaryScrollController's.
    if (!scroll.controller && options.primary) scroll.controller = PrimaryScrollController::of(context);
    scroll.physics = options.physics;
    scroll.primary = options.primary;
    scroll.alwaysScrollable = options.primary && vertical;
    const AxisDirection direction = scroll.axisDirection;
    ComponentRef content = child;
    return make<Scrollable>(
        [direction, content](BuildContext&, const std::shared_ptr<ScrollPosition>& position) {
          return make<Viewport>(direction, position, content);
        },
        std::move(scroll));
  }
};

}  // namespace ve
