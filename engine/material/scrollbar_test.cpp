/*
 * Checks the Material scrollbar's size, colours and visibility against the theme and its own
 * settings, and how MaterialApp's scroll behaviour adds bars and chooses the devices that drag.
 * The bar tests read the render object's style and rectangles rather than pixels. Expected colours
 * come from the same light theme that the components are built with, so a change of seed colour
 * moves both together.
 */
#include "engine/material/scrollbar.h"

#include <gtest/gtest.h>

#include "engine/components/scrolling/scrollbar_paint.h"
#include "engine/material/material_app.h"
#include "engine/material/material_scroll_behavior.h"
#include "engine/material/theme.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace scrollbar_test {

using namespace scroll_test;

const ThemeRef kLight = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));

// Goes through the paint component to its render object. Called again after each pump, it shows
// the current style.
RenderScrollbar* bar(ComponentTester& t) {
  return dynamic_cast<RenderScrollbar*>(t.findOne(find::byType<ScrollbarPaint>())->renderObject());
}

// 10 rows of 50 in a 400 by 300 view under the theme.
ComponentRef list(ScrollbarOptions options = {}, ThemeRef theme = kLight) {
  return make<Theme>(std::move(theme), make<Scrollbar>(rowsList(10), std::move(options)));
}

TEST(Scrollbar, TakesItsLookFromTheThemeAndItsOwnSettings) {
  const ColorScheme& s = kLight->colorScheme;
  ComponentTester t({400, 300});
  // Material 3: an 8-wide thumb that shows only while scrolling.
  t.pumpComponent(list());
  // An empty rectangle means no thumb is shown; the wheel scroll below brings it up.
  EXPECT_TRUE(bar(t)->thumbRect().isEmpty());
  t.scrollWheel(find::byType<ListView>(), {0, 20});
  EXPECT_EQ(bar(t)->thumbRect().width(), 8);
  EXPECT_EQ(bar(t)->style().minThumbLength, 48);

  // The suite's theme: always shown, 4 wide, with a track and a margin of 2 along the axis.
  ScrollbarTheme suite{.thumbVisibility = true, .trackVisibility = true, .thickness = 4.0, .radius = 2.0,
                       .thumbColor = s.onSurface.withOpacity(0.45), .trackColor = s.onSurface.withOpacity(0.06),
                       .trackBorderColor = colors::transparent, .crossAxisMargin = 0.0, .mainAxisMargin = 2.0};
  auto themed = std::make_shared<const ThemeData>(
      ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light, ThemeOverrides{.scrollbar = suite}));
  // A new tester, so that the scrolling done above cannot affect what is visible here.
  ComponentTester fresh({400, 300});
  fresh.pumpComponent(list({}, themed));
  RenderScrollbar* b = bar(fresh);
  // A thickness of 4 at the right edge gives 400 - 4 = 396, and the margin of 2 along the axis
  // leaves 2 to 298.
  EXPECT_EQ(b->trackRect(), Rect(396, 2, 400, 298));
  // With nothing scrolled yet the thumb starts where the track does, after the margin.
  EXPECT_EQ(b->thumbRect().top, 2);
  EXPECT_EQ(b->style().thumbColor, s.onSurface.withOpacity(0.45));
  EXPECT_EQ(b->style().trackColor, s.onSurface.withOpacity(0.06));
  EXPECT_EQ(b->style().radius, 2);

  // A setting given to the bar beats the theme.
  fresh.pumpComponent(list({.thickness = 10.0}, themed));
  // The bar's own 10 replaces the theme's 4: 400 - 10 = 390.
  EXPECT_EQ(bar(fresh)->trackRect().left, 390);
}

TEST(Scrollbar, ColoursFollowHoverAndDrag) {
  const ColorScheme& s = kLight->colorScheme;
  ComponentTester t({400, 300});
  // The thumb is kept visible so that its resting colour can be compared without scrolling first.
  t.pumpComponent(list({.thumbVisibility = true}));
  EXPECT_EQ(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.3));

  // Over the content the bar stays as it is; over the bar it is hovered and shows its track.
  t.hoverAt({200, 100});
  EXPECT_EQ(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.3));
  // x 397 is 3 from the right edge, within the bar, whereas x 200 above was over the rows.
  t.hoverAt({397, 250});
  EXPECT_EQ(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.5));
  EXPECT_EQ(bar(t)->style().trackColor, s.onSurface.withOpacity(0.04));
  t.hoverAway();
  EXPECT_EQ(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.3));

  // Held on the thumb it is dragged until released.
  PointerEvent e{.phase = PointerPhase::down, .kind = PointerDeviceKind::mouse, .pointerId = 0, .position = {397, 50},
                 .scrollDelta = {}, .buttons = primaryButton, .timeStampMicros = 0};
  // Pressed near the top, where the thumb is while the list is unscrolled; a press elsewhere on
  // the track would not count as dragging.
  t.sendPointer(e);
  t.pump();
  EXPECT_EQ(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.6));
  e.phase = PointerPhase::up;
  e.buttons = 0;
  t.sendPointer(e);
  t.pump();
  // Only the dragged colour is ruled out, which leaves open whether the bar still counts as
  // hovered after the release.
  EXPECT_NE(bar(t)->style().thumbColor, s.onSurface.withOpacity(0.6));
}

// A MaterialApp decorates its scrollables with the Material bar unless given another behaviour.
TEST(MaterialScrollBehavior, IsTheAppsDefaultAndGivesEveryScrollableABar) {
  const auto plain = std::make_shared<const ScrollBehavior>();
  struct Case {
    const char* name;
    std::shared_ptr<const ScrollBehavior> behavior;
    bool wrapped;  // a plain behaviour installed by wrapShell
    size_t bars;
  };
  // A null behaviour leaves the app its default, which adds one bar. A plain one adds none,
  // whether it is passed in the settings or installed around the shell.
  for (const Case& c : {Case{"default", nullptr, false, 1}, Case{"plain behaviour", plain, false, 0},
                        Case{"plain behaviour from wrapShell", nullptr, true, 0}}) {
    // Names the failing case in the output, since all three share the same expectation.
    SCOPED_TRACE(c.name);
    ComponentTester t({400, 300});
    MaterialAppSettings settings;
    settings.home = rowsList(20);
    settings.theme = kLight;
    settings.scrollBehavior = c.behavior;
    // This configuration sits inside the app and so nearer to the list than the app's own, which
    // is why it wins.
    if (c.wrapped) settings.wrapShell = [plain](ComponentRef shell) { return make<ScrollConfiguration>(plain, shell); };
    t.pumpComponent(make<MaterialApp>(std::move(settings)));
    EXPECT_EQ(t.findAll(find::byType<Scrollbar>()).size(), c.bars);
  }
}

TEST(MaterialScrollBehavior, TouchAndPenDragTheContentTheMouseDoesNot) {
  const std::set<PointerDeviceKind> devices = MaterialScrollBehavior().dragDevices();
  EXPECT_EQ(devices, (std::set<PointerDeviceKind>{PointerDeviceKind::touch, PointerDeviceKind::pen}));
  ComponentTester t({400, 300});
  MaterialAppSettings settings;
  // 20 rows of 50 are 1000 high in a view of 300, so a drag of 100 has room to scroll.
  settings.home = rowsList(20);
  t.pumpComponent(make<MaterialApp>(std::move(settings)));
  auto position = t.scrollPositionOf(find::byType<ListView>());
  // The mouse goes first, while the offset is still 0; the same movement by touch then shows that
  // only the device made the difference.
  dragAt(t, {200, 200}, {0, -100}, PointerDeviceKind::mouse);
  EXPECT_EQ(position->pixels(), 0);
  dragAt(t, {200, 200}, {0, -100}, PointerDeviceKind::touch);
  EXPECT_GT(position->pixels(), 0);
}

}  // namespace scrollbar_test
}  // namespace ve
