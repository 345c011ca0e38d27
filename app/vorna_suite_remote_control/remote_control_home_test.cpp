/*
 * Runs the home screen and the whole app in a component tester and checks when availability is
 * asked, how the refresh indicator follows the answer, that the answer does not alter the pixels,
 * which clock setting the routes see, and what a screen reader can press. homeApp() puts the
 * screen under a query chosen by the test, so the test controls both the answer and its timing:
 * CountingQuery replies at once, while a Completer holds the reply back. The queries reach into
 * the test's own tester and counter, so those must outlive any question.
 */
#include "app/vorna_suite_remote_control/remote_control_home.h"

#include <gtest/gtest.h>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/binding/binding.h"
#include "engine/components/core/media_data.h"
#include "engine/components/navigation/page_route.h"
#include "engine/material/material_app.h"
#include "engine/material/refresh_indicator.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"
#include "packages/vorna_ui/src/theme.h"

namespace vorna_app {
namespace remote_control_home_test {

using ve::AppLifecycleState;

// The home screen in the suite's light theme, asking `query`.
ve::ComponentRef homeApp(RemoteControlHome::AvailabilityQuery query) {
  ve::MaterialAppSettings settings;
  settings.theme = std::make_shared<const ve::ThemeData>(vorna_ui::AppTheme::light());
  settings.home = ve::make<RemoteControlHome>(std::move(query));
  return ve::make<ve::MaterialApp>(std::move(settings));
}

// Answers at once with `answer`, counting the questions.
struct CountingQuery {
  // Pointers, so that every copy of the query adds to the test's one counter.
  ve::ComponentTester* tester;
  int* asked;
  bool answer = false;
  ve::Future<bool> operator()() const {
    ++*asked;
    return ve::readyFuture(tester->loop(), answer);
  }
};

TEST(RemoteControlHome, AsksOnceAtStartAndOnceOnEveryReturnToTheForeground) {
  // `more` is the number of further questions expected once the state changes from paused to
  // `state`.
  const struct {
    AppLifecycleState state;
    int more;
  } cases[] = {
      {AppLifecycleState::resumed, 1}, {AppLifecycleState::inactive, 0}, {AppLifecycleState::hidden, 0},
      {AppLifecycleState::paused, 0},  {AppLifecycleState::detached, 0},
  };
  for (const auto& c : cases) {
    ve::ComponentTester tester({1280, 720});
    int asked = 0;
    // Paused before the first pump, so the start happens in the background and resumed is a real
    // return. For resumed the count goes from 1 to 2; for the other states it stays at 1.
    tester.setLifecycleState(AppLifecycleState::paused);
    tester.pumpComponent(homeApp(CountingQuery{&tester, &asked}));
    tester.pumpAndSettle();
    EXPECT_EQ(asked, 1);
    tester.setLifecycleState(c.state);
    tester.pumpAndSettle();
    EXPECT_EQ(asked, 1 + c.more) << ve::appLifecycleStateName(c.state);
  }
}

TEST(RemoteControlHome, PullAndF5ShowTheIndicatorUntilTheAnswerArrives) {
  ve::ComponentTester tester({1280, 720});
  int asked = 0;
  // Every question replaces the completer, so `pending` answers only the latest one. It is
  // optional because it stays empty until the first question.
  std::optional<ve::Completer<bool>> pending;
  tester.pumpComponent(homeApp([&] {
    ++asked;
    pending.emplace(tester.loop());
    return pending->future();
  }));
  // Relies on the first question having been asked inside pumpComponent(); `pending` would be
  // empty otherwise. Answering it brings the indicator to idle before the loop starts.
  pending->complete(false);
  tester.pumpAndSettle();
  // Finds the state afresh on each call, so no pointer is kept across pumps.
  auto indicator = [&] {
    return static_cast<ve::RefreshIndicatorState*>(tester.findOne(ve::find::byType<ve::RefreshIndicator>())->stateBase());
  };
  ASSERT_EQ(indicator()->mode(), ve::RefreshIndicatorState::Mode::idle);

  for (bool pull : {true, false}) {
    SCOPED_TRACE(pull ? "pull" : "F5");
    // 1 on the pull round and 2 on the F5 round, so the totals expected below are 2 and 3.
    const int before = asked;
    if (pull) {
      tester.drag(ve::find::text(kAndroidOnlyNote), {0, 400});
    } else {
      tester.pressKey(ve::LogicalKey::f5);
    }
    // A fixed step instead of pumpAndSettle(), because the answer is still held back and the
    // refresh mode has to be observed while it is.
    tester.pump(std::chrono::milliseconds(500));
    EXPECT_EQ(asked, before + 1);
    EXPECT_EQ(indicator()->mode(), ve::RefreshIndicatorState::Mode::refresh);
    pending->complete(true);
    tester.pumpAndSettle();
    EXPECT_EQ(indicator()->mode(), ve::RefreshIndicatorState::Mode::idle);
  }
}

TEST(RemoteControlHome, ShowsTheSameWhateverTheAnswer) {
  // Kept outside the loop because each tester ends with its round; shots[0] is for false, shots[1]
  // for true.
  std::vector<ve::PixelBuffer> shots;
  for (bool answer : {false, true}) {
    ve::ComponentTester tester({640, 480});
    int asked = 0;
    tester.pumpComponent(homeApp(CountingQuery{&tester, &asked, answer}));
    tester.pumpAndSettle();
    shots.push_back(tester.capture());
  }
  EXPECT_TRUE(shots[0] == shots[1]);
}

TEST(RemoteControlApp, EveryRouteSeesTheTwentyFourHourClockOff) {
  ve::ComponentTester tester({1280, 720});
  ve::ViewMetrics m = tester.binding().metrics();
  m.alwaysUse24HourFormat = true;
  tester.setMetrics(m);
  tester.pumpComponent(ve::make<RemoteControlApp>());
  tester.pumpAndSettle();
  // Shows that the platform's setting is still on, so the false seen by the pages comes from the
  // app and not from a lost setting.
  EXPECT_TRUE(tester.binding().mediaData().alwaysUse24HourFormat);
  std::vector<bool> seen;
  auto page = [&seen](ve::BuildContext& context) -> ve::ComponentRef {
    seen.push_back(ve::MediaScope::of(context).alwaysUse24HourFormat);
    return ve::make<ve::SizedBox>(10, 10);
  };
  tester.pushRoute(std::make_shared<ve::BuilderPageRoute>(page));
  tester.pushRoute(std::make_shared<ve::BuilderPageRoute>(page));
  // At least two, since a page may be built more than once; the check also keeps the loop below
  // from passing on an empty list.
  ASSERT_GE(seen.size(), 2u);
  for (bool flag : seen) EXPECT_FALSE(flag);
}

}  // namespace remote_control_home_test
}  // namespace vorna_app

namespace vorna_app {
namespace remote_control_home_test {

// What a screen reader meets on the home screen: the title once, as a header; the "Show hints"
// button, which it can press; the screen's texts.
TEST(RemoteControlHome, AScreenReaderMeetsTheTitleOnceAsAHeaderAndCanPressShowHints) {
  ve::ComponentTester tester({1280, 720});
  tester.enableSemantics();
  int asked = 0;
  tester.pumpComponent(homeApp(CountingQuery{&tester, &asked}));
  tester.pumpAndSettle();
  // Searched by the header flag alone, so a second header with any other label would fail the
  // count too.
  const std::vector<const ve::SemanticsNode*> headers = tester.findSemantics({.header = true});
  ASSERT_EQ(headers.size(), 1u) << tester.dumpSemantics();
  EXPECT_EQ(headers[0]->properties.label, "Vorna Suite Remote Control");
  const ve::SemanticsNode* hints = tester.findOneSemantics({.tooltip = "Show hints", .button = true, .enabled = true});
  ASSERT_NE(hints, nullptr) << tester.dumpSemantics();
  EXPECT_TRUE(hints->canTap);
  // Pressed by node id through the pipeline owner, without a pointer event or a position on the
  // screen.
  EXPECT_TRUE(tester.binding().pipelineOwner().performSemanticsTap(hints->id));
  tester.pumpAndSettle();
  const ve::SemanticsNode* pill = tester.findOneSemantics({.label = "Tap anywhere to close hints", .button = true, .liveRegion = true});
  ASSERT_NE(pill, nullptr) << tester.dumpSemantics();
  EXPECT_TRUE(pill->canTap);
  EXPECT_TRUE(tester.binding().pipelineOwner().performSemanticsTap(pill->id));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.findSemantics({.label = "Tap anywhere to close hints"}).empty()) << tester.dumpSemantics();
}

}  // namespace remote_control_home_test
}  // namespace vorna_app
