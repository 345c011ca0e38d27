// The Material surface and the ink on it: fill, tint, clipping, hits, inherited text style,
// the animated variant, and the ink well's states.
#include "engine/material/material.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/material/animated_material.h"
#include "engine/material/elevation.h"
#include "engine/material/ink_well.h"
#include "engine/material/theme.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace material_surface_test {

using namespace std::chrono_literals;

const ThemeRef kTheme = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));
constexpr Color kBackdrop = colors::white;

// Compares blue, green and red, each within the tolerance; alpha is left out.
bool near(Color a, Color b, int tolerance = 2) {
  auto ch = [](Color c, int shift) { return int((c.argb >> shift) & 0xff); };
  for (int shift : {0, 8, 16})
    if (std::abs(ch(a, shift) - ch(b, shift)) > tolerance) return false;
  return true;
}

// `child` centred on a white backdrop under the test theme.
ComponentRef scene(ComponentRef child) {
  // Centring lets the child keep its own size: in a 200 by 200 view, a box of 100 by 100 spans 50
  // to 150 both ways. The sample points in these tests rely on that.
  return make<Theme>(kTheme, make<ColoredBox>(kBackdrop, make<Center>(std::move(child))));
}

TEST(Material, FillsItsShapeWithTheTintOfItsElevationAndClipsItsContent) {
  ComponentTester t({200, 200});
  // Content that would fill the square: the circle clips it.
  const Color red(0xffff0000);
  // The circle has its centre at (100, 100) and a radius of 50. The red square covers 50 to 110
  // from the top left, so (100, 120) lies below it and shows the bare fill.
  t.pumpComponent(scene(make<SizedBox>(100.0, 100.0,
                                       make<Material>(MaterialStyle{.elevation = 3, .shape = OutlinedShape::circle()},
                                                      make<Align>(Alignment::topLeft(), make<ColoredBox>(red, make<SizedBox>(60.0, 60.0)))))));
  const ColorScheme& s = kTheme->colorScheme;
  EXPECT_TRUE(near(t.colorAt({100, 120}), surfaceAtElevation(s.surface, s.surfaceTint, 3)));
  // Makes sure the tint is a real change of colour; otherwise the check above would pass on an
  // untinted fill too.
  EXPECT_NE(surfaceAtElevation(s.surface, s.surfaceTint, 3), s.surface);
  // (75, 75) is about 35 from the centre, within the radius of 50, while (52, 52) is about 68
  // away, though still inside the square.
  EXPECT_TRUE(near(t.colorAt({75, 75}), red));   // inside the circle
  EXPECT_FALSE(near(t.colorAt({52, 52}), red));  // the square's corner, outside the circle
}

TEST(Material, DrawsItsBorderSideAndTakesHitsOnlyInsideItsShape) {
  ComponentTester t({200, 200});
  int taps = 0;
  t.pumpComponent(scene(make<SizedBox>(100.0, 100.0,
                                       make<Material>(MaterialStyle{.color = colors::white, .shape = OutlinedShape::circle(BorderSide{Color(0xff0000ff), 4})},
                                                      make<InkWell>(InkWellOptions{.onTap = [&] { ++taps; }}, SizedBox::expand())))));
  // At the top of the circle the side covers y from 50 to 54, so 52 is the middle of the stroke.
  EXPECT_TRUE(near(t.colorAt({100, 52}), Color(0xff0000ff)));  // the side, inside the outline
  PointerEvent e;
  e.kind = PointerDeviceKind::touch;
  // The first point is about 66 from the centre, inside the square but outside the circle; the
  // second is the centre itself. The up event reuses the position of the down event, so each pair
  // is a complete tap.
  for (Offset p : {Offset(53, 53), Offset(100, 100)}) {
    e.phase = PointerPhase::down;
    e.position = p;
    t.sendPointer(e);
    e.phase = PointerPhase::up;
    t.sendPointer(e);
  }
  EXPECT_EQ(taps, 1);  // the corner of the square missed the circle
}

TEST(Material, GivesItsContentTheBodyStyleInOnSurface) {
  ComponentTester t({200, 200});
  TextStyle seen;
  // The builder stands where content would, and copies out the text style it inherits there.
  t.pumpComponent(scene(make<Material>(MaterialStyle{}, make<Builder>([&](BuildContext& c) -> ComponentRef {
    seen = DefaultTextStyle::of(c);
    return SizedBox::shrink();
  }))));
  EXPECT_EQ(seen, kTheme->textTheme.bodyMedium.merge({.color = kTheme->colorScheme.onSurface}));
}

TEST(AnimatedMaterial, MovesToANewColourAndShapeOverItsDuration) {
  ComponentTester t({200, 200});
  const Color from(0xff000000), to(0xffffffff);
  auto surface = [&](Color c, OutlinedShape shape) {
    // Both calls give the same tree of component types, so the second pump updates the existing
    // material, which can then animate from its old style instead of starting at the new one.
    return scene(make<SizedBox>(100.0, 100.0, make<AnimatedMaterial>(MaterialStyle{.color = c, .shape = shape}, nullptr)));
  };
  t.pumpComponent(surface(from, OutlinedShape::rectangle()));
  EXPECT_EQ(t.colorAt({100, 100}), from);
  t.pumpComponent(surface(to, OutlinedShape::circle()));
  t.pump(100ms);
  const Color mid = t.colorAt({100, 100});
  // The bounds rule out both end colours without tying the test to a particular easing curve.
  EXPECT_GT(mid.red(), 40);
  EXPECT_LT(mid.red(), 215);
  t.pump(100ms);
  t.pump();
  EXPECT_EQ(t.colorAt({100, 100}), to);
  EXPECT_TRUE(near(t.colorAt({52, 52}), kBackdrop));  // a circle now: the corner shows the backdrop
}

TEST(InkWell, ReportsHoverKeyboardFocusAndPressAndNothingWhileDisabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    ComponentTester t({200, 200});
    ControlStates states;
    auto well = [&] {
      InkWellOptions o;
      // A well without onTap counts as disabled. Both rounds run the same steps, and each state is
      // expected to equal `enabled`.
      if (enabled) o.onTap = [] {};
      o.onStatesChanged = [&](ControlStates s) { states = s; };
      return scene(make<SizedBox>(80.0, 40.0, make<Material>(MaterialStyle{}, make<InkWell>(std::move(o), nullptr))));
    };
    t.pumpComponent(well());
    t.hoverAt({100, 100});
    EXPECT_EQ(states.has(ControlState::hovered), enabled);
    EXPECT_EQ(t.mouseCursor() == MouseCursor::click, enabled);
    // The pointer leaves before Tab is pressed, so hover and focus are tested one at a time.
    t.hoverAway();
    t.pressTab();
    t.pump();
    EXPECT_EQ(states.has(ControlState::focused), enabled);
    PointerEvent down;
    down.phase = PointerPhase::down;
    down.kind = PointerDeviceKind::touch;
    down.position = {100, 100};
    t.sendPointer(down);
    t.pump();
    EXPECT_EQ(states.has(ControlState::pressed), enabled);
    // The press put the focus manager in pointer mode: focus is no longer shown.
    EXPECT_FALSE(states.has(ControlState::focused));
    PointerEvent up = down;
    up.phase = PointerPhase::up;
    t.sendPointer(up);
    // Checked after everything has settled, so the pressed state may outlast the release for a
    // while.
    t.pumpAndSettle();
    EXPECT_FALSE(states.has(ControlState::pressed));
  }
}

TEST(InkWell, TheRippleSpreadsFromThePressAndFadesAfterTheRelease) {
  ComponentTester t({200, 200});
  const Color content(0xff000000);
  InkWellOptions o;
  o.onTap = [] {};
  // Half-opaque black over white comes out at a red of about 128, well under the limit of 200 used
  // below.
  o.splashColor = content.withOpacity(0.5);
  // With a transparent overlay for all states, the darkening can come only from the ripple.
  o.overlayColor = StateProperty<Color>(colors::transparent);
  t.pumpComponent(scene(make<SizedBox>(100.0, 40.0, make<Material>(MaterialStyle{.color = colors::white}, make<InkWell>(std::move(o), nullptr)))));
  PointerEvent down;
  down.phase = PointerPhase::down;
  down.kind = PointerDeviceKind::touch;
  // The well spans 50 to 150 across, so the press is 10 from its left end and 85 from the sample
  // point at 145. The ripple has to travel that far before the point darkens.
  down.position = {60, 100};  // near the left end
  t.sendPointer(down);
  t.pump(30ms);
  EXPECT_LT(t.colorAt({62, 100}).red(), 200);     // ink where it went down
  EXPECT_EQ(t.colorAt({145, 100}), colors::white);  // not yet at the far end
  t.pump(400ms);
  EXPECT_LT(t.colorAt({145, 100}).red(), 200);  // spread over the whole well while held
  PointerEvent up = down;
  up.phase = PointerPhase::up;
  t.sendPointer(up);
  t.pumpAndSettle();
  // Exactly white again: the faded ripple must leave no trace.
  EXPECT_EQ(t.colorAt({145, 100}), colors::white);
}

}  // namespace material_surface_test
}  // namespace ve
