#include "packages/vorna_ui/src/vorna_hints_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/observable_value.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/material_app.h"
#include "packages/vorna_ui/src/theme.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/always_scrollbar.h"
#include "packages/vorna_ui/src/vorna_app_bar.h"
#include "packages/vorna_ui/src/vorna_hints.h"
#include "packages/vorna_ui/src/vorna_hints_route.h"
#include "packages/vorna_ui/src/vorna_hints_test_screen.h"

namespace vorna_ui {
namespace vorna_hints_view_test {

// prefix followed by n; built step by step, as GCC's -O3 warns falsely about the concatenation
// of a literal and a temporary string.
std::string numbered(const char* prefix, size_t n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

using namespace std::chrono_literals;
using detail::HintsRoute;
using detail::HintsView;
using detail::HintsViewState;
using testing::tip;

constexpr const char* kClose = "Tap anywhere to close hints";

ve::Finder tooltipOf(const std::string& message) {
  return ve::find::byPredicate("tooltip " + message, [message](const ve::Element& e) {
    const auto* t = dynamic_cast<const ve::Tooltip*>(&e.component());
    return t && t->message() == message;
  });
}
ve::Finder onOverlay(ve::Finder f) { return ve::find::descendant(ve::find::byType<HintsView>(), std::move(f)); }

void tapAt(ve::ComponentTester& t, ve::Offset p) {
  ve::PointerEvent e{.phase = ve::PointerPhase::down, .kind = ve::PointerDeviceKind::touch, .pointerId = 7, .position = p,
                     .scrollDelta = {}, .buttons = ve::primaryButton, .timeStampMicros = 0};
  t.sendPointer(e);
  e.phase = ve::PointerPhase::up;
  e.buttons = 0;
  t.sendPointer(e);
  t.pump();
}

// The app bar above a screen of tooltip-bearing boxes; `showBar` can take the bar away.
struct Overlay {
  ve::ComponentTester t;
  std::shared_ptr<ve::ObservableValue<bool>> showBar = std::make_shared<ve::ObservableValue<bool>>(true);
  std::optional<ve::Future<void>> shown;
  bool closed = false;

  explicit Overlay(std::vector<ve::ComponentRef> layers, bool withBar = true, ve::Size view = {600, 400}) : t(view) {
    showBar->set(withBar);
    auto bar = showBar;
    ve::ComponentRef body = ve::make<ve::Stack>(std::move(layers), ve::Alignment::topLeft(), ve::StackFit::expand, testing::kScreenKey);
    t.pumpComponent(testing::app(ve::make<ve::ListenableBuilder>(bar, [bar, body](ve::BuildContext&) -> ve::ComponentRef {
      std::vector<ve::ComponentRef> rows;
      if (bar->get()) rows.push_back(ve::make<VornaAppBar>("Screen"));
      rows.push_back(ve::make<ve::Expanded>(body));
      return ve::make<ve::Column>(std::move(rows));
    })));
  }
  ve::BuildContext& screen() { return *t.findOne(ve::find::byKey(testing::kScreenKey)); }
  void open() {
    shown = VornaHints::show(screen());
    shown->then([this] { closed = true; });
    t.pump();
  }
  HintsRoute* route() { return dynamic_cast<HintsRoute*>(t.navigator()->currentRoute()); }
  HintsViewState* state() {
    ve::Element* e = t.findOne(ve::find::byType<HintsView>());
    return e ? dynamic_cast<HintsViewState*>(e->stateBase()) : nullptr;
  }
  bool isOpen() { return route() != nullptr; }
};

TEST(HintsOverlay, OpensFromTheBarWithTheBarItselfLabelled) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.t.tap(tooltipOf(VornaAppBar::kHintsLabel));
  o.t.pumpAndSettle();
  ASSERT_TRUE(o.isOpen());
  EXPECT_EQ(o.route()->barrierLabel(), "Close hints");
  EXPECT_FALSE(o.route()->opaque());
  EXPECT_NE(dynamic_cast<const ScrollbarFreeRoute*>(o.route()), nullptr);
  EXPECT_EQ(o.t.findAll(onOverlay(ve::find::text(VornaAppBar::kHintsLabel))).size(), 1u);
  EXPECT_EQ(o.t.findAll(onOverlay(ve::find::text("Pause"))).size(), 1u);
  EXPECT_EQ(o.t.findAll(onOverlay(ve::find::text(kClose))).size(), 1u);
}

TEST(HintsOverlay, NothingToLabelOpensNothing) {
  ve::ComponentTester t({400, 300});
  t.pumpComponent(testing::screen({testing::cover({0, 0, 50, 50})}));
  bool done = false;
  VornaHints::show(*t.findOne(ve::find::byKey(testing::kScreenKey))).then([&] { done = true; });
  t.pumpAndSettle();
  EXPECT_EQ(t.navigator()->routes().size(), 1u);
  EXPECT_TRUE(done);
}

TEST(HintsOverlay, FadesOver150msOrNotAtAllWhenAnimationsAreOff) {
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce);
    Overlay o({tip("Pause", {100, 200, 140, 240})});
    ve::ViewMetrics m = o.t.binding().metrics();
    m.disableAnimations = reduce;
    o.t.setMetrics(m);
    o.open();
    ASSERT_TRUE(o.isOpen());
    o.t.pump(75ms);
    const double half = o.route()->animation()->value();
    EXPECT_EQ(o.t.findAll(ve::find::descendant(ve::find::byType<ve::FadeTransition>(), ve::find::byType<HintsView>())).empty(),
              reduce);
    if (reduce) {
      EXPECT_EQ(half, 1.0);
    } else {
      EXPECT_GT(half, 0.0);
      EXPECT_LT(half, 1.0);
    }
    o.t.pumpAndSettle();
    EXPECT_EQ(o.route()->animation()->value(), 1.0);
    o.t.pressKey(ve::LogicalKey::escape);
    if (reduce) {
      EXPECT_TRUE(o.closed);
      EXPECT_FALSE(o.isOpen());
    }
    o.t.pumpAndSettle();
    EXPECT_TRUE(o.closed);
    EXPECT_TRUE(o.t.findAll(ve::find::byType<HintsView>()).empty());
  }
}

TEST(HintsOverlay, EscapeClosesRightAfterOpening) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.open();
  o.t.pressKey(ve::LogicalKey::escape);
  o.t.pumpAndSettle();
  EXPECT_TRUE(o.closed);
  EXPECT_FALSE(o.isOpen());
}

TEST(HintsOverlay, ClosedWhileItFadesIn) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.open();
  o.t.pump(50ms);
  tapAt(o.t, {500, 100});
  o.t.pumpAndSettle();
  EXPECT_TRUE(o.closed);
  EXPECT_FALSE(o.isOpen());
  EXPECT_TRUE(o.t.findAll(ve::find::byType<HintsView>()).empty());
}

TEST(HintsOverlay, TappingBadgesMovesTheSelectionAndKeepsItOpen) {
  Overlay o({tip("Pause", {100, 200, 140, 240}), tip("Play", {400, 200, 440, 240})});
  o.open();
  o.t.pumpAndSettle();
  EXPECT_FALSE(o.state()->selected());
  // Hints in reading order: Show hints (in the bar), Pause, Play.
  o.t.tap(onOverlay(ve::find::text("Pause")));
  ASSERT_TRUE(o.isOpen());
  EXPECT_EQ(o.state()->selected(), 1u);
  o.t.tap(onOverlay(ve::find::text("Play")));
  EXPECT_EQ(o.state()->selected(), 2u);
  o.t.tap(onOverlay(ve::find::text("Play")));
  EXPECT_EQ(o.state()->selected(), 2u);
  // A resize lays the badges out again and keeps the selection.
  ve::ViewMetrics m = o.t.binding().metrics();
  m.physicalSize = {500, 400};
  o.t.setMetrics(m);
  EXPECT_EQ(o.state()->selected(), 2u);
  EXPECT_TRUE(o.isOpen());
}

// A control as large as the window has no room for a badge beside it: a leftover with a
// numbered circle and a panel line.
TEST(HintsOverlay, EveryOtherTapCloses) {
  struct Case {
    std::string name;
    std::function<void(Overlay&)> tap;
  };
  const std::vector<Case> cases = {
      {"empty area", [](Overlay& o) { tapAt(o.t, {300, 150}); }},
      {"pill", [](Overlay& o) { o.t.tap(onOverlay(ve::find::text(kClose))); }},
      {"numbered circle", [](Overlay& o) { o.t.tap(onOverlay(ve::find::text("1"))); }},
      {"panel", [](Overlay& o) { o.t.tap(onOverlay(ve::find::textContaining("\u00B7 Everything"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Overlay o({tip("Everything", {0, 0, 600, 400})}, false);
    o.open();
    o.t.pumpAndSettle();
    ASSERT_TRUE(o.isOpen());
    c.tap(o);
    o.t.pumpAndSettle();
    EXPECT_TRUE(o.closed);
    EXPECT_FALSE(o.isOpen());
  }
}

TEST(HintsOverlay, LeftoversAreNumberedInHintOrder) {
  struct Case {
    size_t count;
    std::vector<std::string> lines;
  };
  // A window too short for any badge: every hint is a leftover.
  for (const Case& c : {Case{3, {"1 \u00B7 H0", "2 \u00B7 H1", "3 \u00B7 H2"}},
                        Case{10, {"1 \u00B7 H0", "8 \u00B7 H7", "and 2 more"}}}) {
    SCOPED_TRACE(c.count);
    std::vector<ve::ComponentRef> layers;
    for (size_t i = 0; i < c.count; ++i) layers.push_back(tip(numbered("H", i), ve::Rect::fromLTWH(40.0 * double(i), 2, 30, 6)));
    ve::ComponentTester t({600, 90});
    t.pumpComponent(testing::screen(std::move(layers)));
    VornaHints::show(*t.findOne(ve::find::byKey(testing::kScreenKey)));
    t.pumpAndSettle();
    for (const std::string& line : c.lines) EXPECT_EQ(t.findAll(onOverlay(ve::find::text(line))).size(), 1u) << line;
    EXPECT_TRUE(t.findAll(onOverlay(ve::find::text("9 \u00B7 H8"))).empty());
    for (size_t n = 1; n <= c.count; ++n) {
      const ve::Rect circle = t.globalRect(onOverlay(ve::find::text(std::to_string(n))));
      const ve::Rect control = ve::Rect::fromLTWH(40.0 * double(n - 1), 2, 30, 6);
      EXPECT_NEAR(circle.center().dx, std::max(control.right - 4, 10.0), 1.0) << n;
    }
  }
}

// The styles the overlay measures and draws its texts with. The suite's tooltip style has no
// size of its own: badges take the layout's base of 16 (not the page's 14), the panel 14. A
// theme with no tooltip style falls back to titleMedium; a tooltip style's own size is kept.
TEST(HintsOverlay, BadgeAndPanelTextSizesFollowTheTooltipTheme) {
  ve::ThemeOverrides sized;
  sized.tooltip.textStyle = ve::TextStyle{.fontSize = 20.0};
  const ve::ThemeData plain = ve::ThemeData::fromSeed(ve::Color(0xFF3D5AFE), ve::Brightness::light);
  struct Case {
    const char* name;
    ve::ThemeData theme;
    double badge;
  };
  const Case cases[] = {
      {"the suite's theme", AppTheme::light(), 16.0},
      {"no tooltip text style", plain, *plain.textTheme.titleMedium.fontSize},
      {"a tooltip text style with a size", ve::ThemeData::fromSeed(ve::Color(0xFF3D5AFE), ve::Brightness::light, sized), 20.0},
  };
  // The overlay over `layers` in a window of `size`, in the case's theme.
  auto open = [](const Case& c, std::vector<ve::ComponentRef> layers, ve::Size size) {
    auto t = std::make_unique<ve::ComponentTester>(size);
    ve::MaterialAppSettings settings;
    settings.theme = std::make_shared<const ve::ThemeData>(c.theme);
    settings.themeMode = ve::ThemeMode::light;
    settings.home = ve::make<ve::Stack>(std::move(layers), ve::Alignment::topLeft(), ve::StackFit::expand, testing::kScreenKey);
    t->pumpComponent(ve::make<ve::MaterialApp>(std::move(settings)));
    VornaHints::show(*t->findOne(ve::find::byKey(testing::kScreenKey)));
    t->pumpAndSettle();
    return t;
  };
  auto styleOf = [](ve::ComponentTester& t, const std::string& text) -> std::optional<ve::TextStyle> {
    const ve::Element* e = t.findOne(onOverlay(ve::find::text(text)));
    if (!e) return std::nullopt;
    return static_cast<const ve::Text&>(e->component()).style;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto roomy = open(c, {tip("Pause", {100, 200, 140, 240})}, {600, 400});
    const std::optional<ve::TextStyle> badge = styleOf(*roomy, "Pause");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->fontSize, c.badge);
    EXPECT_EQ(badge->fontWeight, ve::FontWeight::w700);
    EXPECT_EQ(badge->color, c.theme.colorScheme.onInverseSurface);
    // A window too short for any badge: the hint goes to the panel.
    auto tight = open(c, {tip("H0", {10, 2, 40, 8})}, {600, 90});
    const std::optional<ve::TextStyle> line = styleOf(*tight, "1 \u00B7 H0");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fontSize, 14.0);
    EXPECT_EQ(line->fontWeight, ve::FontWeight::w600);
  }
}

TEST(HintsOverlay, TheClosePillIsALiveRegionButton) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.t.enableSemantics();
  o.open();
  o.t.pumpAndSettle();
  const ve::SemanticsNode* pill = o.t.findOneSemantics({.label = kClose});
  ASSERT_NE(pill, nullptr);
  EXPECT_TRUE(pill->properties.liveRegion);
  EXPECT_TRUE(pill->properties.button);
  EXPECT_TRUE(pill->children.empty());
}

// The bar whose action opened the overlay goes away while it is open: closing still works
// and nothing reaches the gone bar.
TEST(HintsOverlay, TheBarCanGoWhileTheOverlayIsOpen) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.t.tap(tooltipOf(VornaAppBar::kHintsLabel));
  o.t.pumpAndSettle();
  ASSERT_TRUE(o.isOpen());
  o.showBar->set(false);
  o.t.pumpAndSettle();
  EXPECT_TRUE(o.t.findAll(ve::find::byType<VornaAppBar>()).empty());
  EXPECT_TRUE(o.isOpen());
  o.t.pressKey(ve::LogicalKey::escape);
  o.t.pumpAndSettle();
  EXPECT_FALSE(o.isOpen());
}

}  // namespace vorna_hints_view_test
}  // namespace vorna_ui

namespace vorna_ui {
namespace vorna_hints_view_test {

// Keys pressed while the overlay is open stay in it: Tab cannot reach the page's controls below
// the overlay, so Enter or Space cannot open a second overlay over the first.
TEST(HintsOverlay, KeysWhileOpenNeverOpenASecondOverlay) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  o.t.pressTab();
  o.t.pressKey(ve::LogicalKey::enter);
  o.t.pumpAndSettle();
  ASSERT_TRUE(o.isOpen());
  for (int i = 0; i < 6; ++i) {
    o.t.pressTab();
    o.t.pressKey(ve::LogicalKey::enter);
    o.t.pressKey(ve::LogicalKey::space);
    o.t.pumpAndSettle();
  }
  int overlays = 0;
  for (const auto& r : o.t.navigator()->routes())
    if (dynamic_cast<const HintsRoute*>(r.get())) ++overlays;
  EXPECT_LE(overlays, 1);
}

// Two presses before a frame (a burst of Enter) open one overlay; the second asks nothing.
TEST(HintsOverlay, AskingAgainBeforeAFrameOpensNoSecondOverlay) {
  Overlay o({tip("Pause", {100, 200, 140, 240})});
  bool secondDone = false;
  o.open();
  VornaHints::show(o.screen()).then([&] { secondDone = true; });
  o.t.pumpAndSettle();
  int overlays = 0;
  for (const auto& r : o.t.navigator()->routes())
    if (dynamic_cast<const HintsRoute*>(r.get())) ++overlays;
  EXPECT_EQ(overlays, 1);
  EXPECT_TRUE(secondDone);
  EXPECT_FALSE(o.closed);
}

}  // namespace vorna_hints_view_test
}  // namespace vorna_ui
