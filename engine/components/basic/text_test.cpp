// Changing a text: what a frame lays out and repaints for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/text.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace text_test {

// A number in tabular figures with a label after it, left to right in a row.
ComponentRef counterRow(const std::string& number) {
  TextStyle figures{.fontSize = 20, .fontFeatures = {{FontFeature::tabularFigures()}}};
  return make<Row>(std::vector<ComponentRef>{make<Text>(number, figures),
                                             make<Text>("seconds")},
                   FlexOptions{.mainAxisSize = MainAxisSize::min});
}

bool differ(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.width() != b.width() || a.height() != b.height()) return true;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return true;
  return false;
}

std::string describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

TEST(Text, NewTextOfTheSameSizeRepaintsOnlyItselfAndOtherTextLaysTheRowOutAgain) {
  ComponentTester t({300, 100});
  t.pumpComponent(counterRow("30"));
  const Rect number = t.globalRect(find::text("30"));
  const Rect label = t.globalRect(find::text("seconds"));

  t.pumpComponent(counterRow("29"));
  EXPECT_EQ(t.lastFrame().layouts, 0);
  ASSERT_FALSE(t.lastFrame().repainted.isEmpty());
  // Its box and the reach of its glyphs past it.
  const Rect area = number.inflate(2 + 5);
  EXPECT_EQ(area.expandToInclude(t.lastFrame().repainted), area) << describe(t.lastFrame().repainted);
  EXPECT_EQ(t.globalRect(find::text("29")), number);
  // What is painted there is the new text.
  const PixelBuffer after = t.captureOf(find::text("29"));
  t.pumpComponent(counterRow("30"));
  EXPECT_TRUE(differ(t.captureOf(find::text("30")), after));

  // A wider number moves the label.
  t.pumpComponent(counterRow("130"));
  EXPECT_GT(t.lastFrame().layouts, 0);
  EXPECT_GT(t.globalRect(find::text("seconds")).left, label.left);
}

}  // namespace text_test
}  // namespace ve
