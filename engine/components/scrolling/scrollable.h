#pragma once
// Makes its viewport scroll: it owns the scroll position, attaches it to the controller (when
// given), and moves it by drags (of the device kinds the scroll behaviour allows), flings, the
// wheel or touchpad, and the scrolling keys. The scroll behaviour decorates it (a scrollbar).
//
// Keys: its content sits in a focus node that Tab passes over. The scrolling keys
// (scroll_keyboard_actions.h) move it while it or something inside it has focus and what is
// focused did not use the key; a press on it that lands on nothing focusable focuses it.
//
// The viewport builder receives the position, which the viewport it builds must follow.
#include <functional>
#include <memory>

#include "engine/components/core/stateful.h"
#include "engine/components/scrolling/scroll_behavior.h"
#include "engine/components/scrolling/scroll_controller.h"
#include "engine/components/scrolling/scroll_position.h"

namespace ve {

using ViewportBuilder = std::function<ComponentRef(BuildContext&, const std::shared_ptr<ScrollPosition>&)>;

struct ScrollableOptions {
  AxisDirection axisDirection = AxisDirection::down;
  std::shared_ptr<ScrollController> controller = nullptr;
  // The behaviour's physics when null.
  std::shared_ptr<const ScrollPhysics> physics = nullptr;
  // Drags are accepted even when the content fits (a list that can be pulled to refresh).
  bool alwaysScrollable = false;
  // The screen's main scrollable: a vertical one also takes the scrolling keys that nothing
  // focused in its focus scope (its page) used, and those pressed while nothing is focused.
  bool primary = false;
  // The inherited behaviour when null.
  std::shared_ptr<const ScrollBehavior> behavior = nullptr;
};

class Scrollable final : public StatefulComponent {
 public:
  Scrollable(ViewportBuilder viewportBuilder, ScrollableOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), viewportBuilder(std::move(viewportBuilder)), options(std::move(options)) {}
  const ViewportBuilder viewportBuilder;
  const ScrollableOptions options;

  std::shared_ptr<StateBase> createState() const override;
  // The position of the nearest enclosing scrollable, or null.
  static std::shared_ptr<ScrollPosition> positionOf(const BuildContext& context);
  // The position of the scrollable whose element `scrollable` is, or null for another element.
  static std::shared_ptr<ScrollPosition> positionOfScrollable(const BuildContext& scrollable);
};

}  // namespace ve
