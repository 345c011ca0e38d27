#pragma once
// Paints the hints overlay's bottom layer: the scrim over the whole page, an outline around
// every hinted control (leftovers too), and for each placed badge a connector from the badge
// edge to the control's outline: a tail 12 wide pointing 7 toward the control, and a straight
// line on to the outline when the gap is more than 8.
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/rendering/custom_painter.h"
#include "packages/vorna_ui/src/vorna_hints_layout.h"

namespace vorna_ui::detail {

class HintsPainter final : public ve::CustomPainter {
 public:
  HintsPainter(std::shared_ptr<const std::vector<Placed>> placed, ve::Color badgeColor, ve::Color scrimColor,
               ve::Color outlineColor)
      : placed(std::move(placed)), badgeColor(badgeColor), scrimColor(scrimColor), outlineColor(outlineColor) {}

  const std::shared_ptr<const std::vector<Placed>> placed;
  const ve::Color badgeColor;
  const ve::Color scrimColor;
  const ve::Color outlineColor;

  void paint(ve::Canvas& canvas, ve::Size size) const override;
  // A new placement list (another object) or new badge or scrim colours repaint.
  bool shouldRepaint(const ve::CustomPainter& old) const override;

  // One connector from `start` (on the badge edge) toward `end` (on the control's outline),
  // along the vertical or horizontal axis in `direction` (+1 or -1). `halfBase` is half the
  // tail's base, across the axis.
  static void point(ve::Canvas& canvas, ve::Offset start, ve::Offset end, ve::Offset halfBase, const ve::Paint& line,
                    const ve::Paint& tail, double direction, bool vertical);
};

}  // namespace vorna_ui::detail
