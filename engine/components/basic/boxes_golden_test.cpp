// A small whole-view picture of the standard boxes at a device pixel ratio of 2: fills,
// borders, corner radii, a circle, a shadow, text and an icon, laid out by rows and padding.
#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace boxes_golden_test {

// Gives each shape the same slot: 36 plus 6 of padding on either side makes 48, so the five in the
// row take up 240, the width given to the tester.
ComponentRef box(BoxDecoration d, ComponentRef child = nullptr) {
  return make<Padding>(EdgeInsets::all(6), make<SizedBox>(36.0, 36.0, make<DecoratedBox>(std::move(d), std::move(child))));
}

TEST(BoxesGolden, StandardBoxesAtRatioTwo) {
  ComponentTester t({240, 110}, 2.0);
  const Color primary(0xff4a5c92), surface(0xfffbf8ff), outline(0xff757680);
  // Each entry varies one or two features, so a mismatch in the picture points to what changed.
  // Designated initialisers must follow the order in which BoxDecoration declares its fields. The
  // last box rounds two corners and leaves two at the default, which shows whether radii are
  // applied corner by corner.
  std::vector<ComponentRef> shapes{
      box({.color = primary}),
      box({.color = surface, .border = {outline, 2}, .borderRadius = BorderRadius::circular(8)}),
      box({.color = primary, .shape = BoxShape::circle}, make<Center>(make<Icon>("check", 20.0, colors::white))),
      box({.color = surface, .shadows = {BoxShadow{Color(0x55000000), {0, 2}, 4, 0}}}),
      box({.color = Color(0xffdbe1ff),
           .borderRadius = {Radius::circular(12), Radius(), Radius::circular(12), Radius()}}),
  };
  // The column aligns its children to the start, so the text row isn't centred under the shapes.
  t.pumpComponent(make<ColoredBox>(
      surface, make<Column>(std::vector<ComponentRef>{
                   make<Row>(shapes),
                   make<Padding>(EdgeInsets::symmetric(6, 4),
                                 make<Align>(Alignment::centerLeft(),
                                             make<Text>("Remote control", TextStyle{.fontSize = 18, .color = Color(0xff1b1b21)}))),
               },
               FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start})));
  GoldenResult r = t.compareWithGolden("components_boxes.png", 2);
  // A run that rewrites the golden counts as a pass; otherwise the picture has to match, and the
  // message is printed on failure.
  EXPECT_TRUE(r.matches || r.updated) << r.message;
}

}  // namespace boxes_golden_test
}  // namespace ve
