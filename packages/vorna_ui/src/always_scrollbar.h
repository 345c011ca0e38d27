#pragma once
// The suite's scroll behaviour: the Material one (physics, overscroll, drag devices) with one
// change, the scrollbar. Every scrollable gets an AlwaysScrollbar, whose thumb and track stay
// visible, except where bars are not wanted: in popup menus, in routes that say so
// (ScrollbarFreeRoute, the hints overlay's) and below a component of a barless type
// (NoScrollbars).
//
// AlwaysScrollbar follows exactly the one position of its own scrollable, also when that
// scrollable's controller serves others too: it attaches that position to a private controller
// of its own and hands the bar that controller. The position stays its scrollable's; the
// private controller only refers to it and lets go of it before it is disposed of. With no
// position (none found in the controller) the bar works on the scrollable's controller.
//
// Vertical bars are 8 wide with thumb corners of 4, on the right, and the content ends 10
// before the right edge; horizontal bars are 4 high with corners of 2, along the bottom, and
// the content ends 6 above the bottom edge. Colours and margins come from the theme.
#include <memory>

#include "engine/components/core/stateful.h"
#include "engine/components/core/stateless.h"
#include "engine/components/scrolling/scroll_controller.h"
#include "engine/material/material_scroll_behavior.h"

namespace vorna_ui {

class AppScrollBehavior final : public ve::MaterialScrollBehavior {
 public:
  ve::ComponentRef buildScrollbar(ve::BuildContext& context, ve::ComponentRef child,
                                  const ve::ScrollableDetails& details) const override;

  // Whether the scrollable at `context` goes without a scrollbar.
  static bool barless(const ve::BuildContext& context);
  // The position of `controller` that belongs to the scrollable at `context` (the first in
  // attach order), or null.
  static std::shared_ptr<ve::ScrollPosition> positionOf(const ve::BuildContext& context,
                                                        const std::shared_ptr<ve::ScrollController>& controller);
};

// A route whose scrollables get no scrollbar: a route type derives from it besides its route
// base (the hints overlay's route does), so the scroll code needs to know nothing else of it.
class ScrollbarFreeRoute {
 public:
  virtual ~ScrollbarFreeRoute() = default;
};

// Scrollables below it get no scrollbar; it shows its child unchanged.
class NoScrollbars final : public ve::StatelessComponent {
 public:
  explicit NoScrollbars(ve::ComponentRef child, ve::Key key = {})
      : StatelessComponent(std::move(key)), child(std::move(child)) {}
  const ve::ComponentRef child;
  ve::ComponentRef build(ve::BuildContext&) const override { return child; }
};

class AlwaysScrollbar final : public ve::StatefulComponent {
 public:
  // `position` is the scrollable's own within `controller`, or null when it was not found.
  AlwaysScrollbar(std::shared_ptr<ve::ScrollController> controller, std::shared_ptr<ve::ScrollPosition> position,
                  ve::AxisDirection direction, ve::ComponentRef child, ve::Key key = {})
      : StatefulComponent(std::move(key)),
        controller(std::move(controller)),
        position(std::move(position)),
        direction(direction),
        child(std::move(child)) {}
  const std::shared_ptr<ve::ScrollController> controller;
  const std::shared_ptr<ve::ScrollPosition> position;
  const ve::AxisDirection direction;
  const ve::ComponentRef child;

  static constexpr double kVerticalThickness = 8;
  static constexpr double kHorizontalThickness = 4;
  // Kept clear of content beside the bar: at the right of a vertical one, the bottom of a
  // horizontal one.
  static constexpr double kVerticalGutter = 10;
  static constexpr double kHorizontalGutter = 6;

  std::shared_ptr<ve::StateBase> createState() const override;
};

}  // namespace vorna_ui
