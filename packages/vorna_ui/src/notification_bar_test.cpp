/*
 * Drives the banner through a real component tree under a fake clock and checks what is on screen,
 * what was recorded and when the banner goes. The fixture pumps a page, calls show() from that
 * page's context and pumps once more, so that the banner is built and its countdown is running
 * before anything is read. Its finders then read the tree back: buttons, figures, live region.
 * Because the banner, its anchors, the record and the record's clock are process-wide, the fixture
 * undoes its anchors and its clock when a test ends. The last test does without the fixture and
 * paints frames itself to see which area each one redraws.
 */
#include "packages/vorna_ui/src/notification_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/navigation/page_route.h"
#include "engine/material/buttons.h"
#include "engine/material/material.h"
#include "engine/material/material_app.h"
#include "engine/material/theme.h"
#include "engine/testing/component_tester.h"
#include "packages/vorna_ui/src/notification_countdown.h"

namespace vorna_ui {
namespace notification_bar_test {

// "(n what)", for a failure message; built step by step, as GCC's -O3 warns falsely about
// the concatenation of a literal and a temporary string.
std::string counted(size_t n, const char* what) {
  std::string s = "(";
  s += std::to_string(n);
  s += what;
  return s;
}

using namespace std::chrono_literals;

const std::string kNoHints = "No hints on this screen.";                         // 2400 ms
const std::string kLong = "The list was refreshed a moment ago, all is well.";  // 4000 ms

// A page under the Material shell whose context shows banners; the record's clock is the
// tester's fake time, from an hour after the last fixture's so that no record carries over.
class NotificationBarTest : public ::testing::Test {
 protected:
  // `base` is a function-local static, so it keeps growing from one fixture to the next while each
  // tester brings its own fake time. Without the added hour, a test that shows the text the
  // previous one recorded could fall within the two-second repeat window and find no new record.
  NotificationBarTest() {
    static NotificationBar::WallTime base{std::chrono::hours(24 * 365 * 50)};
    base += std::chrono::hours(1);
    start_ = base;
    previousClock_ = NotificationBar::setClockForTesting([this] { return start_ + (t.loop().now() - ve::TimePoint{}); });
  }
  // Anchors and clock outlive the fixture unless they are taken back here. The clock function
  // captures `this`, so leaving it installed would let a later show() read a destroyed fixture.
  ~NotificationBarTest() override {
    for (const ve::GlobalKey& k : anchors_) NotificationBar::removeAnchor(k);
    NotificationBar::setClockForTesting(std::move(previousClock_));
  }

  // `pageKey_` sits on a column inside the app, so its context has the app's overlay around it;
  // show() needs that to put anything up.
  void pumpApp(std::vector<ve::ComponentRef> pageContent = {}) {
    auto page = ve::make<ve::Column>(std::move(pageContent), ve::FlexOptions{.crossAxisAlignment = ve::CrossAxisAlignment::stretch},
                                     pageKey_);
    ve::MaterialAppSettings app;
    app.home = std::move(page);
    t.pumpComponent(ve::make<ve::MaterialApp>(std::move(app)));
  }
  // Without `from`, the page must have been pumped first, since the key's element is dereferenced.
  // The pump afterwards builds the banner without moving time on, so a test's later pumps count
  // from the moment of showing.
  void show(const std::string& text, ve::BuildContext* from = nullptr) {
    NotificationBar::show(from ? *from : *pageKey_.currentElement(), text);
    t.pump();
  }
  // A block of the page to anchor to, `height` high after a gap of `y`.
  std::vector<ve::ComponentRef> blockAt(double y, double height, const ve::GlobalKey& key) {
    // The key is noted for removal whether or not the test goes on to make it an anchor.
    anchors_.push_back(key);
    return {ve::make<ve::SizedBox>(std::nullopt, y), ve::make<ve::SizedBox>(std::nullopt, height, nullptr, key)};
  }

  // Counts "Dismiss" buttons, which equals the number of banners only while the page under test
  // has no TextButton of its own.
  size_t banners() const { return t.findAll(ve::find::byType<ve::TextButton>()).size(); }
  bool showing(const std::string& text) const { return t.findAll(ve::find::text(text)).size() == 1 && banners() == 1; }
  // Searches inside the countdown so that the message and the button's label are not taken for
  // figures. Finding none or several returns, for example, "(0 texts)", which then appears in the
  // failed comparison.
  std::string figures() const {
    auto found = t.findAll(ve::find::descendant(ve::find::byType<detail::Countdown>(), ve::find::byType<ve::Text>()));
    return found.size() == 1 ? found[0]->componentAs<ve::Text>().text : counted(found.size(), " texts)");
  }
  // The live region around the surface: the banner as a whole.
  ve::Rect bannerRect() const {
    return t.globalRect(ve::find::byPredicate("banner", [](const ve::Element& e) {
      const auto* s = dynamic_cast<const ve::Semantics*>(&e.component());
      return s && s->properties.liveRegion;
    }));
  }
  // Hands out a copy of the callback, so a test can still press the button after its banner has
  // been replaced or removed.
  std::function<void()> dismissButton() const {
    return t.findOne(ve::find::byType<ve::TextButton>())->componentAs<ve::TextButton>().onPressed;
  }
  NotificationBar::WallTime at(ve::Duration sinceStart) const { return start_ + sinceStart; }

  ve::ComponentTester t{{800, 600}};
  ve::GlobalKey pageKey_;
  std::vector<ve::GlobalKey> anchors_;
  NotificationBar::WallTime start_;
  NotificationBar::WallClock previousClock_;
};

TEST_F(NotificationBarTest, ABannerSpansTheTopInTheInverseColoursAndGoesWhenItsTimeIsUp) {
  pumpApp();
  show(kNoHints);
  ASSERT_TRUE(showing(kNoHints));
  // 2400 ms is rounded up to whole seconds.
  EXPECT_EQ(figures(), "3s");
  EXPECT_EQ(bannerRect().top, 0);
  EXPECT_EQ(bannerRect().width(), 800);
  const ve::ColorScheme& scheme = ve::Theme::of(*pageKey_.currentElement()).colorScheme;
  EXPECT_EQ(t.colorAt({4, 2}), scheme.inverseSurface);
  EXPECT_EQ(NotificationBar::lastLogged().text, kNoHints);
  EXPECT_EQ(NotificationBar::lastLogged().at, at(0ms));

  // The ninth tick, at 2250 ms, leaves 150 ms, so the banner is still up at 2499 ms; the tenth, at
  // 2500 ms, finds too little left and ends it.
  t.pump(2499ms);
  EXPECT_TRUE(showing(kNoHints));
  t.pump(1ms);
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBarTest, TheSameTextWhileUpChangesNothingAndAnotherReplacesItAtOnce) {
  pumpApp();
  show(kNoHints);
  t.pump(1000ms);  // 1400 ms left
  show(kNoHints);
  EXPECT_TRUE(showing(kNoHints));
  // Four ticks took 2400 ms down to 1400, shown as 2s. Had the second show() restarted the banner,
  // this would read 3s.
  EXPECT_EQ(figures(), "2s");
  EXPECT_EQ(NotificationBar::lastLogged().at, at(0ms));

  show(kLong);
  EXPECT_TRUE(showing(kLong));
  EXPECT_EQ(t.findAll(ve::find::text(kNoHints)).size(), 0u);
  EXPECT_EQ(figures(), "4s");
  // Only 1000 ms have passed since the last record, but the repeat window holds back the same text
  // only, so a different one is recorded at once.
  EXPECT_EQ(NotificationBar::lastLogged().text, kLong);
  // The replaced banner's countdown went with it: nothing ends at its time.
  t.pump(1500ms);
  EXPECT_TRUE(showing(kLong));
  // Together with the 1500 ms before, this makes the 4000 ms of the second banner, counted from
  // its own showing.
  t.pump(2500ms);
  EXPECT_EQ(banners(), 0u);
}

TEST_F(NotificationBarTest, AfterADismissTheSameTextShowsAfreshAndIsRecordedAgainOnlyAfterTwoSeconds) {
  pumpApp();
  show(kNoHints);
  t.pump(1000ms);
  t.tap(ve::find::byType<ve::TextButton>());
  EXPECT_EQ(banners(), 0u);

  t.pump(999ms);  // 1999 ms after the record
  show(kNoHints);
  EXPECT_TRUE(showing(kNoHints));
  EXPECT_EQ(figures(), "3s");
  // The banner is up again, yet the record keeps its old time. The window therefore runs from the
  // last record and not from the last showing, which is why one more millisecond is enough below.
  EXPECT_EQ(NotificationBar::lastLogged().at, at(0ms));

  t.tap(ve::find::byType<ve::TextButton>());
  t.pump(1ms);  // 2000 ms
  show(kNoHints);
  EXPECT_EQ(NotificationBar::lastLogged().at, at(2000ms));
}

TEST_F(NotificationBarTest, TextIsShownAsGivenAndRecordedTrimmed) {
  struct Case {
    std::string text;
    std::optional<std::string> recorded;  // none: the record is left as it was
    const char* figures;
  };
  // No text here is longer than ten UTF-16 units, so each gets the minimum of 1000 ms. The last
  // two cases use a no-break space and an ideographic space, so trimming has to know more than
  // ASCII white space.
  const Case cases[] = {
      {"  Copied  ", "Copied", "1s"},
      {" \t\n ", std::nullopt, "1s"},
      {"", std::nullopt, "1s"},
      {"Saved", "Saved", "1s"},
      {"\u00A0Synced\u00A0", "Synced", "1s"},
      {"\u3000", std::nullopt, "1s"},
  };
  pumpApp();
  // Follows what the record should hold from case to case. The first case must be one that is
  // recorded; otherwise the comparison would meet whatever an earlier test left behind.
  std::optional<std::string> record;
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    show(c.text);
    EXPECT_TRUE(showing(c.text));
    EXPECT_EQ(figures(), c.figures);
    if (c.recorded) record = c.recorded;
    EXPECT_EQ(NotificationBar::lastLogged().text, record);
  }
}

TEST(NotificationBarTimeFor, CountsAHundredMillisecondsPerUtf16UnitBetweenOneAndFourSeconds) {
  struct Case {
    std::string text;
    int ms;
  };
  // The pairs sit on either side of the limits: ten units give exactly the minimum and eleven give
  // 1100 ms, while 40 units reach the maximum and 400 stay there. The last two strings are 24
  // bytes each but 12 units, so counting bytes would give 2400 ms. Counting code points would give
  // the six emoji 600 ms, raised to 1000.
  const Case cases[] = {
      {"", 1000},
      {"Copied", 1000},
      {"0123456789", 1000},
      {"0123456789A", 1100},
      {kNoHints, 2400},
      {std::string(39, 'x'), 3900},
      {std::string(40, 'x'), 4000},
      {std::string(400, 'x'), 4000},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 1200},  // 12 x e-acute
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1200},  // 6 emoji, 2 units each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NotificationBar::timeFor(c.text), std::chrono::milliseconds(c.ms));
  }
}

TEST_F(NotificationBarTest, TheNewestUsableAnchorPlacesTheBanner) {
  ve::GlobalKey bar, block, never;
  std::vector<ve::ComponentRef> page = blockAt(0, 56, bar);
  for (auto& c : blockAt(44, 30, block)) page.push_back(c);
  anchors_.push_back(never);
  pumpApp(std::move(page));
  // The bar is 56 high at y 0; the block's top is at 100.
  struct Step {
    const char* name;
    std::function<void()> change;
    double top;
  };
  // The steps build on each other, so their order matters. 64 is the bar's bottom at 56 plus the
  // gap of 8. In the last step the unmounted key is still the newest anchor and is passed over,
  // which leaves the bar.
  const Step steps[] = {
      {"no anchor", [] {}, 0},
      {"under the bar", [&] { NotificationBar::addAnchor(bar, /*below=*/true); }, 64},
      {"over the newer block", [&] { NotificationBar::addAnchor(block); }, 100},
      {"a newer key that is not mounted", [&] { NotificationBar::addAnchor(never); }, 100},
      {"the block removed", [&] { NotificationBar::removeAnchor(block); }, 64},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    // The step's name doubles as the message. Each text must differ from the one before, as a
    // repeated one would be ignored and the old banner would stay where it was built.
    show(s.name);
    EXPECT_EQ(bannerRect().top, s.top);
  }

  // A page pushed over them leaves both on a route that is not current.
  ve::GlobalKey cover;
  // The bar is still an anchor and still mounted here; only its route has stopped being the
  // current one, so the banner falls back to the top of the window.
  t.pushRoute(std::make_shared<ve::BuilderPageRoute>([&](ve::BuildContext&) { return ve::make<ve::SizedBox>(0.0, 0.0, nullptr, cover); }));
  show("covered", cover.currentElement());
  EXPECT_EQ(bannerRect().top, 0);
}

TEST_F(NotificationBarTest, ItSitsBelowTheSafeAreaAndKeepsItsCountdownWhenTheInsetChanges) {
  pumpApp();
  ve::ViewMetrics m = t.binding().metrics();
  m.padding.top = 24;
  t.setMetrics(m);
  show(kNoHints);
  EXPECT_EQ(bannerRect().top, 24);
  t.pump(1000ms);
  m.padding.top = 10;
  t.setMetrics(m);
  EXPECT_EQ(bannerRect().top, 10);
  // 1400 ms are left. A banner built afresh for the new inset would have started over at 3s.
  EXPECT_EQ(figures(), "2s");
}

TEST_F(NotificationBarTest, DismissingWhileTheCountdownEndsInTheSameTurnRemovesItOnce) {
  for (bool buttonFirst : {true, false}) {
    SCOPED_TRACE(buttonFirst ? "button first" : "countdown first");
    pumpApp();
    // Timers with the same deadline run in the order they were started; the countdown's
    // starts with the banner's first frame.
    std::function<void()> press;
    ve::Timer early;
    // The timer is started before the banner exists, so it refers to `press` and finds the
    // callback there when it fires. `press` has to be filled before the pump below, because
    // calling an empty std::function throws.
    if (buttonFirst) early = t.loop().startTimer(2500ms, [&] { press(); });
    show(kNoHints);
    press = dismissButton();
    ve::Timer late;
    if (!buttonFirst) late = t.loop().startTimer(2500ms, [&] { press(); });
    t.pump(2500ms);
    EXPECT_EQ(banners(), 0u);
    // The same text must come up again, which shows that the double removal also cleared the text
    // remembered as being on screen. Pressing the button then leaves no banner behind, so the next
    // round's show() is not ignored as a repeat.
    show(kNoHints);
    EXPECT_TRUE(showing(kNoHints));
    press = dismissButton();
    press();
    t.pump();
    EXPECT_EQ(banners(), 0u);
  }
}

TEST_F(NotificationBarTest, AReplacedBannersDismissLeavesItsSuccessorAlone) {
  pumpApp();
  show(kNoHints);
  std::function<void()> first = dismissButton();
  show(kLong);
  first();
  t.pump();
  EXPECT_TRUE(showing(kLong));
  t.pump(1000ms);
  show(kLong);  // still the text on screen: ignored
  // 4000 ms less four ticks is 3000. Had the old banner's dismiss cleared the remembered text, the
  // repeated show() would have put up a new banner reading 4s.
  EXPECT_EQ(figures(), "3s");
}

TEST_F(NotificationBarTest, TheBannerIsALiveRegionThatSaysItsMessage) {
  t.enableSemantics();
  pumpApp();
  show(kNoHints);
  const ve::SemanticsNode* live = t.findOneSemantics({.liveRegion = true});
  ASSERT_NE(live, nullptr);
  const ve::SemanticsNode* message = t.findOneSemantics({.label = kNoHints});
  ASSERT_NE(message, nullptr);
  // The message has to be a direct child of the live region's node, not merely somewhere in the
  // tree.
  EXPECT_EQ(message->parent, live->id) << t.dumpSemantics();
}

TEST_F(NotificationBarTest, WithoutAnOverlayNothingIsShownOrRecorded) {
  ve::GlobalKey lone;
  t.pumpComponent(ve::make<ve::SizedBox>(10.0, 10.0, nullptr, lone));
  // A copy, because lastLogged() returns a reference to the record itself and would show any
  // change on both sides of the comparison.
  const NotificationBar::LogRecord before = NotificationBar::lastLogged();
  show("Nowhere to go", lone.currentElement());
  EXPECT_EQ(NotificationBar::lastLogged().text, before.text);
  EXPECT_EQ(NotificationBar::lastLogged().at, before.at);
}

// Frames drawn by hand, one per turn of the loop, so that each tick's own frame can be read.
TEST(NotificationBarFrames, ATickRepaintsOnlyTheFiguresArea) {
  ve::EventLoop loop(std::make_unique<ve::FakeClock>());
  ve::ViewMetrics metrics;
  metrics.physicalSize = {800, 600};
  ve::Binding binding(loop, ve::ComponentTester::bundledText(), metrics);
  ve::GlobalKey page;
  ve::MaterialAppSettings app;
  app.home = ve::make<ve::Text>("A page under the banner", ve::TextStyle{}, ve::TextOptions{}, page);
  binding.attachRootComponent(ve::make<ve::MaterialApp>(std::move(app)));
  ve::PixelBuffer target;
  ve::Rect dirty;
  binding.paint(target, &dirty);
  NotificationBar::show(*page.currentElement(), kNoHints);
  // The countdown starts when the banner is first built, so this frame must be drawn before the
  // loop is advanced; the first tick then falls 250 ms later.
  binding.paint(target, &dirty);

  auto figuresArea = [&] {
    auto found = ve::find::descendant(ve::find::byType<detail::Countdown>(), ve::find::byType<ve::Text>())
                     .evaluate(*binding.rootElement());
    EXPECT_EQ(found.size(), 1u);
    // The box and the reach of its glyphs past it (a quarter of the size and 2).
    return found.empty() ? ve::Rect() : found[0]->renderObject()->asBox()->globalRect().inflate(6);
  };
  // 2150 ms left, still 3s: the tick rebuilds the countdown and draws nothing.
  loop.advance(250ms);
  binding.paint(target, &dirty);
  EXPECT_TRUE(binding.lastFrame().repainted.isEmpty());
  // 1900 ms left: 2s.
  loop.advance(250ms);
  binding.paint(target, &dirty);
  const ve::FrameStats& tick = binding.lastFrame();
  // Tabular digits keep the width of "3s" and "2s" equal, so the new figures need painting but no
  // layout.
  EXPECT_EQ(tick.layouts, 0);
  ASSERT_FALSE(tick.repainted.isEmpty());
  const ve::Rect area = figuresArea();
  // Growing `area` to include the repainted rectangle leaves it unchanged only if that rectangle
  // already lies inside it.
  EXPECT_EQ(area.expandToInclude(tick.repainted), area)
      << "repainted " << tick.repainted.left << "," << tick.repainted.top << " " << tick.repainted.width() << "x"
      << tick.repainted.height();
}

}  // namespace notification_bar_test
}  // namespace vorna_ui
