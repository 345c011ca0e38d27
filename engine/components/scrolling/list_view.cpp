/*
 * Turns the list's options into a Scrollable whose content is a ListViewport. The Scrollable
 * supplies the scroll position, and the viewport gets it together with the row count and builder.
 */
#include "engine/components/scrolling/list_view.h"

#include "engine/components/scrolling/primary_scroll_controller.h"

namespace ve {

std::shared_ptr<const ListView> ListView::of(std::vector<ComponentRef> rows, ListViewOptions options, Key key) {
  const int count = int(rows.size());
  // The builder is copyable, so its copies share one vector instead of each copying the rows.
  auto shared = std::make_shared<const std::vector<ComponentRef>>(std::move(rows));
  return make<ListView>(count, [shared](BuildContext&, int index) { return (*shared)[size_t(index)]; }, std::move(options),
                        std::move(key));
}

// An explicit choice wins: primary = true holds even for a horizontal list or one with its own
// controller.
bool ListView::isPrimary() const {
  return options.primary.value_or(options.scrollDirection == Axis::vertical && !options.controller);
}

AxisDirection ListView::axisDirection() const {
  if (options.scrollDirection == Axis::vertical) return options.reverse ? AxisDirection::up : AxisDirection::down;
  return options.reverse ? AxisDirection::left : AxisDirection::right;
}

ComponentRef ListView::build(BuildContext& context) const {
  ScrollableOptions scroll;
  scroll.axisDirection = axisDirection();
  scroll.controller = options.controller;
  // The list's own controller comes first, so a primary list that has one never looks up the
  // inherited one.
  if (!scroll.controller && isPrimary()) scroll.controller = PrimaryScrollController::of(context);
  scroll.physics = options.physics;
  scroll.alwaysScrollable = isPrimary();
  scroll.primary = isPrimary();
  // Copied into locals so that the closure does not depend on this component still being alive.
  const AxisDirection direction = scroll.axisDirection;
  const int count = itemCount;
  const IndexedComponentBuilder builder = itemBuilder;
  const std::optional<double> extent = options.itemExtent;
  return make<Scrollable>(
      [direction, count, builder, extent](BuildContext&, const std::shared_ptr<ScrollPosition>& position) {
        return make<ListViewport>(direction, position, count, builder, extent);
      },
      std::move(scroll));
}

}  // namespace ve
