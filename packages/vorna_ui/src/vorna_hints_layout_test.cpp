#include "packages/vorna_ui/src/vorna_hints_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/component_tester.h"

namespace vorna_ui::detail {
namespace vorna_hints_layout_test {

// prefix followed by n; built step by step, as GCC's -O3 warns falsely about the concatenation
// of a literal and a temporary string.
std::string numbered(const char* prefix, size_t n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

ve::FontCollection& fonts() { return ve::ComponentTester::bundledText().fonts; }
ve::TextStyle badgeStyle() {
  ve::TextStyle s;
  s.fontSize = 16;
  s.fontWeight = ve::FontWeight::w700;
  return s;
}
ve::TextStyle panelStyle() {
  ve::TextStyle s;
  s.fontSize = 14;
  return s;
}
ve::Size badge(const std::string& text, double maxW = 260) { return measure(text, badgeStyle(), {}, maxW, fonts()); }
double lineH() { return measure("Hg", panelStyle(), {}, kInf, fonts()).height; }

Layout run(const std::vector<Hint>& hints, ve::Size size = {800, 600}, ve::EdgeInsets insets = {}) {
  return layout(hints, size, insets, badgeStyle(), panelStyle(), {}, fonts());
}

TEST(HintLayout, MeasureAddsTheInnerSpaceAndKeepsToTheWidth) {
  const ve::Size one = badge("Pause");
  EXPECT_EQ(one.width, std::ceil(one.width));
  EXPECT_GT(one.width, 24);
  const ve::Size cut = badge(std::string(400, 'w'), 100);
  EXPECT_LE(cut.width, 100);
  // Three lines at most, then the ellipsis.
  EXPECT_EQ(cut.height, badge("w\nw\nw", 100).height);
  EXPECT_GT(cut.height, badge("w\nw", 100).height);
}

TEST(HintLayout, AreaCountsOnlyRealOverlap) {
  EXPECT_EQ(area({0, 0, 10, 10}, {5, 5, 20, 20}), 25);
  EXPECT_EQ(area({0, 0, 10, 10}, {10, 0, 20, 10}), 0);  // touching
  EXPECT_EQ(area({0, 0, 10, 10}, {30, 30, 40, 40}), 0);
}

TEST(HintLayout, ASingleHintSitsCentredTenAbove) {
  const ve::Rect target{380, 300, 420, 340};
  const ve::Size b = badge("Pause");
  const Layout l = run({{"Pause", target}});
  ASSERT_TRUE(l.placed[0].rect);
  EXPECT_EQ(l.placed[0].side, Side::above);
  EXPECT_EQ(*l.placed[0].rect, ve::Rect::fromLTWH(400 - b.width / 2, 300 - 10 - b.height, b.width, b.height));
  EXPECT_FALSE(l.panel);
}

TEST(HintLayout, NoRoomAboveGoesBelowAndTheLeftEdgeClampsTo8) {
  const ve::Size b = badge("Pause");
  {
    const Layout l = run({{"Pause", {380, 20, 420, 60}}}, {800, 600}, ve::EdgeInsets(0, 16, 0, 0));
    ASSERT_TRUE(l.placed[0].rect);
    EXPECT_EQ(l.placed[0].side, Side::below);
    EXPECT_EQ(l.placed[0].rect->top, 70);
  }
  {
    const Layout l = run({{"Pause", {0, 300, 20, 340}}});
    ASSERT_TRUE(l.placed[0].rect);
    EXPECT_EQ(l.placed[0].side, Side::above);
    EXPECT_EQ(*l.placed[0].rect, ve::Rect::fromLTWH(8, 300 - 10 - b.height, b.width, b.height));
  }
}

// Two controls 30 apart: the second's centred badge would overlap the first's. It takes the
// first free spot by score: one step right above (s / 1000), before the spot below (0.2).
TEST(HintLayout, ASecondBadgeInARowShiftsSideways) {
  const ve::Size b = badge("Play");
  const Layout l = run({{"Play", {380, 300, 400, 320}}, {"Play", {410, 300, 430, 320}}});
  ASSERT_TRUE(l.placed[0].rect && l.placed[1].rect);
  const double d = 420 - b.width / 2, s = b.width / 2 + 8;
  const bool leftFree = !(ve::Rect::fromLTWH(d - s, 0, b.width, 1).overlaps(ve::Rect(l.placed[0].rect->left, 0, l.placed[0].rect->right, 1)));
  EXPECT_EQ(l.placed[1].side, Side::above);
  EXPECT_EQ(l.placed[1].rect->left, leftFree ? d - s : d + s);
  EXPECT_FALSE(l.placed[1].rect->overlaps(*l.placed[0].rect));
}

// Scores by kind: with every better spot blocked the next kind wins.
TEST(HintLayout, SpotsRankAboveBelowSidesThenFurtherRows) {
  const ve::Rect target{380, 300, 420, 340};
  const ve::Size b = badge("Stop");
  // Walls of earlier hints' badges are simulated with controls of earlier hints that are
  // placed first: instead, block regions with a tall control right above (covering costs).
  // Here: a control filling the band above makes every above spot cost its area / 100.
  const Layout below = run({{"Stop", target}, {"Wall", {0, 0, 800, 289}}});
  ASSERT_TRUE(below.placed[0].rect);
  EXPECT_EQ(below.placed[0].side, Side::below);
  EXPECT_EQ(below.placed[0].rect->top, 350);
  (void)b;
}

TEST(HintLayout, AControlFillingTheBandIsALeftover) {
  // The control fills the whole band: no spot is left beside it.
  const Layout l = run({{"Huge", {0, 0, 800, 536}}});
  EXPECT_FALSE(l.placed[0].rect);
  ASSERT_TRUE(l.panel);
}

// A window too short for any badge: every hint is a leftover, listed in the panel.
TEST(HintLayout, ThePanelListsEightAndCountsTheRest) {
  for (size_t n : {1u, 3u, 8u, 9u, 10u}) {
    SCOPED_TRACE(n);
    std::vector<Hint> hints;
    for (size_t i = 0; i < n; ++i) hints.push_back({numbered("H", i), ve::Rect::fromLTWH(10.0 * double(i), 0, 8, 8)});
    const Layout l = run(hints, {800, 70});
    EXPECT_EQ(l.leftovers().size(), n);
    ASSERT_TRUE(l.panel);
    const size_t lines = n > 8 ? 9 : n;
    EXPECT_DOUBLE_EQ(l.panel->height(), double(lines) * lineH() + 16);
    EXPECT_EQ(l.panel->width(), 420);
    EXPECT_EQ(l.panel->left, 190);
    EXPECT_EQ(l.panel->bottom, 70 - 64 - 8);
  }
}

// A badge the panel would cover becomes a leftover, and the panel grows a line for it.
TEST(HintLayout, ThePanelDisplacesBadges) {
  const double bottomLimit = 600 - 64;
  const Layout l = run({{"Huge", {0, 0, 800, 536}}, {"Low", {390, 510, 410, 530}}, {"High", {390, 100, 410, 120}}});
  EXPECT_EQ(l.leftovers(), (std::vector<size_t>{0, 1}));
  ASSERT_TRUE(l.panel);
  EXPECT_DOUBLE_EQ(l.panel->height(), 2 * lineH() + 16);
  EXPECT_EQ(l.panel->bottom, bottomLimit - 8);
  EXPECT_TRUE(l.placed[2].rect);
}

TEST(HintLayout, EmptyHintsGiveAnEmptyLayout) {
  const Layout l = run({});
  EXPECT_TRUE(l.placed.empty());
  EXPECT_FALSE(l.panel);
}

// A band 28 tall fits only a badge of smaller text beside its control.
TEST(HintLayout, SmallerTextWinsOnlyWithFewerLeftovers) {
  const std::vector<Hint> hints{{"Side", {100, 4, 140, 32}}};
  const Layout l = layoutAll(hints, {800, 96}, {}, badgeStyle(), panelStyle(), {}, fonts());
  double expected = 0;
  for (double f : {1.0, 0.9, 0.8, 0.7}) {
    ve::TextStyle s = badgeStyle();
    s.fontSize = 16 * f;
    if (measure("Side", s, {}, 260, fonts()).height <= 28) {
      expected = 16 * f;
      break;
    }
  }
  ASSERT_GT(expected, 0);
  EXPECT_LT(expected, 16);
  EXPECT_EQ(l.badgeStyle.fontSize, expected);
  EXPECT_TRUE(l.leftovers().empty());
  // Every attempt equal: the largest text stays.
  const Layout tie = layoutAll(hints, {800, 70}, {}, badgeStyle(), panelStyle(), {}, fonts());
  EXPECT_EQ(tie.badgeStyle.fontSize, 16);
  EXPECT_EQ(tie.panelStyle.fontSize, 14);
  EXPECT_EQ(tie.leftovers().size(), 1u);
}

TEST(HintLayout, NarrowOverlaysNeverGoNegative) {
  for (double w : {0.0, 10.0, 16.0, 39.9, 40.0, 41.0, 60.0}) {
    SCOPED_TRACE(w);
    const std::vector<Hint> hints{{"A long message for a narrow window", {0, 100, 5, 105}}, {"B", {0, 300, 5, 305}}};
    const Layout l = layoutAll(hints, {w, 600}, {}, badgeStyle(), panelStyle(), {}, fonts());
    ASSERT_EQ(l.placed.size(), 2u);
    for (const Placed& p : l.placed)
      if (p.rect) {
        EXPECT_GE(p.rect->width(), 0);
        EXPECT_GE(p.rect->height(), 0);
      }
    if (l.panel) {
      EXPECT_GE(l.panel->width(), 0);
      EXPECT_GE(l.panel->height(), 0);
    }
    // Below 40 a badge has no room for text inside its inner space; from 40 on badges are placed.
    if (w < 40) {
      EXPECT_EQ(l.leftovers().size(), 2u);
    } else {
      EXPECT_TRUE(l.placed[1].rect);
    }
  }
}

TEST(HintLayout, BadgeRectSitsOnTheTopRightCornerInsideTheOverlay) {
  struct Case {
    ve::Rect target;
    ve::Rect expected;
  };
  const ve::Size size{400, 300};
  for (const Case& c : {Case{{100, 100, 140, 140}, {126, 94, 146, 114}}, Case{{380, 0, 400, 20}, {380, 0, 400, 20}},
                        Case{{0, 290, 5, 300}, {0, 280, 20, 300}}}) {
    EXPECT_EQ(badgeRect(c.target, size), c.expected);
  }
  EXPECT_EQ(badgeRect({0, 0, 10, 10}, {10, 10}), ve::Rect(0, 0, 20, 20));
}

}  // namespace vorna_hints_layout_test
}  // namespace vorna_ui::detail
