#include "engine/material/magnifier.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/transform.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace magnifier_test {

constexpr Color kLeft{0xffc03020};
constexpr Color kRight{0xff2050c0};
constexpr Color kRing{0xfff2eaf2};

// Content of two halves split at x = 200, and the lens over it with its top-left at `at`.
ComponentRef scene(Offset at, MagnifierOptions lens) {
  return make<Stack>(std::vector<ComponentRef>{
      make<Row>(std::vector<ComponentRef>{make<Expanded>(make<ColoredBox>(kLeft)),
                                          make<Expanded>(make<ColoredBox>(kRight))},
                FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}),
      make<FloatingLayer>(make<Transform>(Matrix4::translation(at.dx, at.dy), make<Align>(Alignment::topLeft(), make<Magnifier>(std::move(lens))))),
  }, Alignment::topLeft(), StackFit::expand);
}

TEST(Magnifier, ShowsTheFocalPointAtItsCentreWithRingShadowAndChild) {
  ComponentTester t({400, 300});
  // A 100-wide round lens at (50, 100) looking at the split (200, 150), magnified 2 times.
  const Rect box = Rect::fromLTWH(50, 100, 100, 100);
  t.pumpComponent(scene(box.topLeft(), MagnifierOptions{
                                           .size = {100, 100},
                                           .magnification = 2,
                                           .focalPointOffset = Magnifier::focalOffsetFor(box, {200, 150}),
                                           .circle = true,
                                           .ring = BorderSide{kRing, 2},
                                           .shadows = std::vector<BoxShadow>{BoxShadow{Color(0x66000000), {0, 3}, 8, 0}},
                                       }));
  // The split lies under the lens's centre: left of it the left half, right of it the right.
  EXPECT_EQ(t.colorAt({90, 150}), kLeft);
  EXPECT_EQ(t.colorAt({110, 150}), kRight);
  // Outside the lens (same side of the split as before) the content shows as it is.
  EXPECT_EQ(t.colorAt({20, 20}), kLeft);
  // The ring inside the edge, the shadow below the circle.
  EXPECT_EQ(t.colorAt({100, 100.5}), kRing);
  EXPECT_NE(t.colorAt({100, 203}), kLeft);

  // A child lies over the magnified content, clipped to the lens.
  t.pumpComponent(scene(box.topLeft(), MagnifierOptions{.size = {100, 100},
                                                        .magnification = 2,
                                                        .focalPointOffset = Magnifier::focalOffsetFor(box, {200, 150}),
                                                        .circle = true,
                                                        .child = make<ColoredBox>(Color(0x80000000))}));
  EXPECT_EQ(t.colorAt({110, 150}), kRight.blendedWith(Color(0x80000000)));
  EXPECT_EQ(t.colorAt({52, 102}), kLeft);
}

TEST(Magnifier, DefaultsToTheMaterialTextMagnifier) {
  ComponentTester t({400, 300});
  t.pumpComponent(scene({10, 10}, {}));
  EXPECT_EQ(t.renderBoxOf(find::byType<Magnifier>())->size(), (Size{77.37, 37.9}));
}

}  // namespace magnifier_test
}  // namespace ve
