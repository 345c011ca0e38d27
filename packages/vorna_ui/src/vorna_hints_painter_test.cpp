#include "packages/vorna_ui/src/vorna_hints_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/graphics/pixel_buffer.h"

namespace vorna_ui::detail {
namespace vorna_hints_painter_test {

constexpr ve::Color kBadge{0xFF202020};
const ve::Paint kLine{.color = kBadge, .style = ve::PaintStyle::stroke, .strokeWidth = 2};
const ve::Paint kTail{.color = kBadge, .style = ve::PaintStyle::fill, .strokeWidth = 1};

// Vertical connectors from y = 20 at x = 10; the tail reaches 7, a line follows past a gap of 8.
TEST(HintsPainterPoint, DrawsTheLineOnlyPastAGapOfEight) {
  struct Case {
    double gap;
    double direction;
    int row;       // a pixel row beyond the tail's apex, toward the control
    bool painted;
  };
  for (Case c : {Case{8, +1, 27, false}, Case{9, +1, 27, true}, Case{8, -1, 12, false}, Case{9, -1, 12, true},
                 Case{30, +1, 45, true}}) {
    SCOPED_TRACE(::testing::Message() << c.gap << " " << c.direction);
    ve::PixelBuffer pixels(40, 60);
    ve::Canvas canvas(pixels);
    HintsPainter::point(canvas, {10, 20}, {10, 20 + c.direction * c.gap}, {6, 0}, kLine, kTail, c.direction, true);
    EXPECT_EQ(pixels.colorAt(10, c.row).alpha() > 0, c.painted);
    // The tail: 12 wide at the start, pointing toward the control.
    EXPECT_GT(pixels.colorAt(10, c.direction > 0 ? 21 : 18).alpha(), 0);
    EXPECT_EQ(pixels.colorAt(10, c.direction > 0 ? 17 : 22).alpha(), 0);
  }
}

TEST(HintsPainterPoint, HorizontalConnectorsRunAlongX) {
  ve::PixelBuffer pixels(60, 40);
  ve::Canvas canvas(pixels);
  HintsPainter::point(canvas, {10, 20}, {30, 20}, {0, 6}, kLine, kTail, +1, false);
  EXPECT_GT(pixels.colorAt(25, 20).alpha(), 0);
  EXPECT_EQ(pixels.colorAt(25, 25).alpha(), 0);
  EXPECT_EQ(pixels.colorAt(35, 20).alpha(), 0);
}

// A badge far to the right of its control: the connector stays vertical at the badge's left
// end (left + 12) and ends at the outline's level beside the control.
TEST(HintsPainter, ShiftedBadgesKeepStraightConnectors) {
  auto placed = std::make_shared<const std::vector<Placed>>(
      std::vector<Placed>{{.rect = ve::Rect{200, 50, 300, 80}, .target = {100, 100, 120, 120}, .side = Side::above}});
  HintsPainter painter(placed, kBadge, ve::Color(0x00000000), ve::Color(0xFFFFFFFF));
  ve::PixelBuffer pixels(400, 200);
  ve::Canvas canvas(pixels);
  painter.paint(canvas, {400, 200});
  EXPECT_EQ(pixels.colorAt(212, 92).argb, kBadge.argb);
  EXPECT_EQ(pixels.colorAt(212, 99).alpha(), 0);  // past the outline's level (98)
  EXPECT_EQ(pixels.colorAt(110, 92).alpha(), 0);
  // The outline, 2 outside the control.
  EXPECT_GT(pixels.colorAt(110, 98).alpha(), 0);
}

TEST(HintsPainter, RepaintsForANewListOrNewBadgeOrScrimColours) {
  auto list = std::make_shared<const std::vector<Placed>>();
  auto equalList = std::make_shared<const std::vector<Placed>>();
  const HintsPainter old(list, kBadge, ve::Color(0x59000000), ve::Color(0xE6FFFFFF));
  struct Case {
    HintsPainter next;
    bool repaint;
  };
  const Case cases[] = {
      {HintsPainter(list, kBadge, ve::Color(0x59000000), ve::Color(0xE6FFFFFF)), false},
      {HintsPainter(equalList, kBadge, ve::Color(0x59000000), ve::Color(0xE6FFFFFF)), true},
      {HintsPainter(list, ve::Color(0xFF000001), ve::Color(0x59000000), ve::Color(0xE6FFFFFF)), true},
      {HintsPainter(list, kBadge, ve::Color(0x5A000000), ve::Color(0xE6FFFFFF)), true},
      {HintsPainter(list, kBadge, ve::Color(0x59000000), ve::Color(0xFFFFFFFF)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.next.shouldRepaint(old), c.repaint);
}

}  // namespace vorna_hints_painter_test
}  // namespace vorna_ui::detail
