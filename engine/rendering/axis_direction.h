#pragma once
// Which way a scrollable's content runs. `down` puts the start of the content at the top and
// scrolls towards the bottom; `up` puts it at the bottom; `right` and `left` likewise across.
// Growing scroll pixels move through the content from its start towards its end.
#include "engine/base/geometry.h"

namespace ve {

enum class Axis { horizontal, vertical };
enum class AxisDirection { up, down, left, right };

constexpr Axis axisOf(AxisDirection d) {
  return d == AxisDirection::up || d == AxisDirection::down ? Axis::vertical : Axis::horizontal;
}
// True when the content starts at the bottom or right edge.
constexpr bool isReversed(AxisDirection d) { return d == AxisDirection::up || d == AxisDirection::left; }

// Where a child whose leading edge lies `mainPosition` from the viewport's leading edge (the
// edge the content starts at) and that is `childExtent` long is painted, as an offset from the
// viewport's top-left.
constexpr Offset childPaintOffset(AxisDirection d, double mainPosition, double childExtent, double viewportExtent) {
  switch (d) {
    case AxisDirection::down: return {0, mainPosition};
    case AxisDirection::up: return {0, viewportExtent - mainPosition - childExtent};
    case AxisDirection::right: return {mainPosition, 0};
    case AxisDirection::left: return {viewportExtent - mainPosition - childExtent, 0};
  }
  return {};
}

constexpr double mainAxisExtent(Axis axis, Size s) { return axis == Axis::vertical ? s.height : s.width; }
constexpr double crossAxisExtent(Axis axis, Size s) { return axis == Axis::vertical ? s.width : s.height; }

}  // namespace ve
