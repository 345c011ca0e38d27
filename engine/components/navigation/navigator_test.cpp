/*
 * Runs a real navigator inside a ComponentTester and checks what a user or caller would notice:
 * pixel colours, taps, focus, semantics, futures and the observers' log. NavFixture mounts the
 * navigator over a red home page and gives access to its state by a global key. Tests push pages
 * or a TestPopup, pump frames to advance the animations, and then compare the outcome. Popups with
 * zero duration finish their exit inside pop(), while timed ones let a test look in
 * mid-transition.
 */
#include "engine/components/navigation/navigator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/focus/focus_node.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/navigation/page_route.h"
#include "engine/components/navigation/popup_route.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace navigator_test {

using namespace std::chrono_literals;

// Distinct and fully opaque, so a sampled pixel equals one of them exactly unless a fade is mixing
// two.
constexpr Color kRed{0xffff0000};
constexpr Color kGreen{0xff00ff00};
constexpr Color kBlue{0xff0000ff};

ComponentRef filled(Color color) { return make<ColoredBox>(color); }

// A small square at the top-left that counts taps.
ComponentRef button(int* taps, Key key = {}) {
  // Covers 0 to 20 on both axes, so a pointer at (10, 10) lands on it.
  return make<Align>(Alignment::topLeft(),
                     make<GestureDetector>(GestureCallbacks{.onTap = [taps] { ++*taps; }},
                                           make<SizedBox>(20.0, 20.0, filled(kGreen)), GestureOptions{}, key));
}

// A popup with a barrier over everything and a small page at the bottom right.
class TestPopup : public PopupRoute {
 public:
  // By default the popup has no transition and agrees to be popped. Passing doNotPop makes
  // maybePop() meet a veto.
  explicit TestPopup(Duration duration = 0ms, RoutePopDisposition onWillPop = RoutePopDisposition::pop)
      : duration_(duration), onWillPop_(onWillPop) {}
  Duration transitionDuration() const override { return duration_; }
  std::string barrierLabel() const override { return "Close popup"; }
  bool barrierDismissible() const override { return true; }
  RoutePopDisposition willPop() const override { return onWillPop_; }

 protected:
  ComponentRef buildPage(BuildContext&, const std::shared_ptr<AnimationController>&) override {
    // On the 100 by 100 surface this covers 80 to 100 on both axes: (90, 90) samples the popup and
    // (50, 50) what lies behind it.
    return make<Align>(Alignment::bottomRight(), make<SizedBox>(20.0, 20.0, filled(kBlue)));
  }
  ComponentRef buildTransitions(BuildContext&, const std::shared_ptr<AnimationController>& animation,
                                ComponentRef child) override {
    // Halfway through, the blue square blends with the page below, which the transition test
    // relies on.
    return make<FadeTransition>(animation, child);
  }

 private:
  Duration duration_;
  RoutePopDisposition onWillPop_;
};

// Turns each stack notification into a line of text, so that a test can compare the whole order at
// once. A null route reads "none" and an unnamed one "?".
struct Recorder : NavigatorObserver {
  std::vector<std::string> log;
  static std::string name(const Route* r) { return r ? (r->settings().name.empty() ? "?" : r->settings().name) : "none"; }
  void didPush(Route& route, Route* previous) override { log.push_back("push " + name(&route) + " over " + name(previous)); }
  void didPop(Route& route, Route* previous) override {
    // A disposed route no longer has a navigator, so the suffix shows up if disposal ran before
    // the observers were told.
    log.push_back("pop " + name(&route) + " to " + name(previous) + (route.navigator() ? "" : " (disposed!)"));
  }
  void didReplace(Route* n, Route* o) override { log.push_back("replace " + name(o) + " by " + name(n)); }
  void didRemove(Route& route, Route* previous) override { log.push_back("remove " + name(&route)); }
};

struct NavFixture {
  ComponentTester t{{100, 100}};
  GlobalKey key;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  int homeTaps = 0;
  explicit NavFixture(ComponentRef home = nullptr) {
    // The button counts into homeTaps by address, so the fixture has to stay where it was built.
    if (!home) home = make<ColoredBox>(kRed, button(&homeTaps));
    t.pumpComponent(make<Navigator>(
        [home] { return std::make_shared<BuilderPageRoute>([home](BuildContext&) { return home; }, RouteSettings{"/", {}}); },
        std::vector<std::shared_ptr<NavigatorObserver>>{recorder}, key));
  }
  // Valid only while the navigator is mounted; a test that pumps another tree must not call this
  // afterwards.
  NavigatorState& nav() { return *key.currentState<NavigatorState>(); }
  std::shared_ptr<BuilderPageRoute> page(std::string name, Color color) {
    return std::make_shared<BuilderPageRoute>([color](BuildContext&) { return filled(color); }, RouteSettings{name, {}});
  }
  void settle() {
    // 40 frames of 16 ms make 640 ms, well past the 100 ms popups used here.
    for (int i = 0; i < 40; ++i) t.pump(16ms);
  }
};

TEST(Navigator, APushedPageCompletesItsFutureWithThePoppedResult) {
  NavFixture f;
  // The tester's own push must reach the fixture's navigator, which the next check confirms.
  Future<std::any> result = f.t.pushRoute(f.page("/settings", kBlue));
  EXPECT_EQ(f.t.navigator(), &f.nav());
  EXPECT_EQ(f.t.colorAt({50, 50}), kBlue);
  // Showing the page does not complete the future; only the pop does.
  EXPECT_FALSE(result.isComplete());
  EXPECT_TRUE(f.t.popRoute(std::string("saved")));
  ASSERT_TRUE(result.isComplete());
  EXPECT_EQ(std::any_cast<std::string>(result.value()), "saved");
  EXPECT_EQ(f.t.colorAt({50, 50}), kRed);
  // The home page stays.
  EXPECT_FALSE(f.nav().pop());
  // False here says the request was not dealt with, so whoever encloses the navigator may act on
  // it.
  EXPECT_FALSE(f.nav().maybePop());
  EXPECT_EQ(f.nav().routes().size(), 1u);
}

TEST(Navigator, MaybePopRespectsAVeto) {
  NavFixture f;
  auto stubborn = std::make_shared<TestPopup>(0ms, RoutePopDisposition::doNotPop);
  f.nav().push(stubborn);
  f.t.pump();
  EXPECT_TRUE(f.nav().maybePop()) << "dealt with: vetoed";
  EXPECT_TRUE(stubborn->isCurrent());
  // pop() skips willPop(), so the same popup that vetoed maybePop() now goes.
  EXPECT_TRUE(f.nav().pop()) << "a plain pop does not ask";
  EXPECT_FALSE(stubborn->isActive());
}

TEST(Navigator, ObserversSeePushesPopsReplacementsAndRemovalsInOrder) {
  NavFixture f;
  auto a = f.page("a", kBlue);
  f.nav().push(a);
  f.nav().push(f.page("b", kGreen));
  f.nav().pop();
  // The stack is home and a at this point, since b was popped. Afterwards c stands in a's place,
  // and so c is the current route removed next.
  f.nav().replace(*a, f.page("c", kBlue));
  f.nav().removeRoute(*f.nav().currentRoute());
  f.settle();
  // Six entries, the first from the home page being set up. The replacement names the old route
  // first, although didReplace() receives the new one first.
  EXPECT_EQ(f.recorder->log, (std::vector<std::string>{"push / over none", "push a over /", "push b over a",
                                                       "pop b to a", "replace a by c", "remove c"}));
}

TEST(Navigator, AModalRouteBlocksTapsBelowWhileTheScreenBelowStaysPainted) {
  NavFixture f;
  f.t.tap(find::byType<GestureDetector>());
  // Shows that the button works when uncovered; otherwise an unchanged count later would prove
  // nothing.
  ASSERT_EQ(f.homeTaps, 1);
  f.nav().push(std::make_shared<TestPopup>());
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({50, 50}), kRed) << "the home page is still painted";
  EXPECT_EQ(f.t.colorAt({90, 90}), kBlue);
  PointerEvent down;
  down.phase = PointerPhase::down;
  down.kind = PointerDeviceKind::touch;
  // Inside the home button, so only the barrier in between can keep the tap from it.
  down.position = {10, 10};
  down.buttons = primaryButton;
  f.t.sendPointer(down);
  // The same event is sent again as the release, now with no button held.
  down.phase = PointerPhase::up;
  down.buttons = 0;
  f.t.sendPointer(down);
  f.t.pump();
  EXPECT_EQ(f.homeTaps, 1) << "the barrier took the tap";
  // The tap ran the barrier's dismiss callback, which goes through maybePop() and leaves only the
  // home route.
  EXPECT_EQ(f.nav().routes().size(), 1u) << "and, being dismissible, closed the popup";
}

TEST(Navigator, TransitionsRunOnFramesAndAZeroTransitionShowsInTheFirstFrame) {
  NavFixture f;
  f.nav().push(std::make_shared<TestPopup>(0ms));
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({90, 90}), kBlue);
  f.nav().pop();
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({90, 90}), kRed);

  auto slow = std::make_shared<TestPopup>(100ms);
  f.nav().push(slow);
  // Gives the animation its first frame. The next 50 ms reach about half of the 100 ms, and 60 ms
  // more go past the end.
  f.t.pump();
  f.t.pump(50ms);
  Color half = f.t.colorAt({90, 90});
  // Neither pure colour may appear, as the fade is partway between them.
  EXPECT_NE(half, kBlue);
  EXPECT_NE(half, kRed);
  f.t.pump(60ms);
  EXPECT_EQ(f.t.colorAt({90, 90}), kBlue);
  EXPECT_EQ(slow->animation()->currentStatus(), AnimationStatus::completed);

  // Popped halfway through its exit, then the navigator goes: nothing is left running.
  f.nav().pop();
  f.t.pump(50ms);
  // Popped routes leave the active stack at once but stay with the navigator until the exit is
  // over.
  EXPECT_TRUE(slow->isPopping());
  EXPECT_FALSE(slow->isActive());
  f.t.pumpComponent(SizedBox::shrink());
  // Teardown disposes leaving routes as well as active ones, and that is what clears the
  // navigator.
  EXPECT_EQ(slow->navigator(), nullptr);
}

TEST(Navigator, AnOverlayEntryLiesAboveALaterRouteOnlyIfInsertedAfterIt) {
  NavFixture f;
  auto banner = std::make_shared<OverlayEntry>(
      [](BuildContext&) -> ComponentRef { return make<Align>(Alignment::topLeft(), make<SizedBox>(30.0, 30.0, filled(kGreen))); });
  // Goes in above the home page's entries. The push then adds its own on top, hiding the banner at
  // (5, 5).
  f.nav().overlay()->insert(banner);
  f.nav().push(f.page("later", kBlue));
  f.settle();
  EXPECT_EQ(f.t.colorAt({5, 5}), kBlue) << "the page pushed after the banner covers it";

  banner->remove();
  // Inserting it again after the push places it above that page, so stacking follows the order of
  // insertion.
  f.nav().overlay()->insert(banner);
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({5, 5}), kGreen);
}

TEST(Navigator, TheEnclosingRouteAndItsSubtreeRootAreFoundFromDeepInside) {
  NavFixture f;
  // Filled in when the inner builder runs, and usable only while that page stays mounted.
  BuildContext* deep = nullptr;
  auto route = std::make_shared<BuilderPageRoute>(
      [&](BuildContext&) -> ComponentRef {
        return make<Align>(Alignment::center(), make<SizedBox>(10.0, 10.0, make<Builder>([&](BuildContext& c) -> ComponentRef {
                                                       deep = &c;
                                                       return filled(kBlue);
                                                     })));
      },
      RouteSettings{"deep", {}});
  EXPECT_EQ(route->subtreeRoot(), nullptr) << "not built";
  f.nav().push(route);
  f.settle();
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(ModalRoute::of(*deep), route.get());
  EXPECT_EQ(Navigator::of(*deep), &f.nav());
  EXPECT_EQ(Navigator::rootOf(*deep), &f.nav());
  ASSERT_NE(route->subtreeRoot(), nullptr);
  bool inside = false;
  deep->visitAncestors([&](BuildContext& a) {
    // Climbs from the inner context and stops, by returning false, as soon as it meets the route's
    // root element.
    inside = inside || &a == static_cast<BuildContext*>(route->subtreeRoot());
    return !inside;
  });
  EXPECT_TRUE(inside);
  EXPECT_TRUE(route->isCurrent());
  EXPECT_FALSE(f.nav().routes().front()->isCurrent());
}

TEST(Navigator, ObserversSeeAPoppedRouteStillOnItsNavigatorAndFuturesOutliveTheTree) {
  NavFixture f;
  f.nav().push(std::make_shared<TestPopup>(0ms));  // no exit transition: finishes inside pop()
  f.nav().pop();
  // The last log line is the pop. Finding no "disposed" in it shows that disposal waited for the
  // observers.
  EXPECT_EQ(f.recorder->log.back().find("disposed"), std::string::npos) << f.recorder->log.back();

  Future<std::any> pending = f.nav().push(f.page("never popped", kBlue));
  bool ran = false;
  pending.then([&](const std::any&) { ran = true; });
  // Removing the tree disposes the route without completing its future. The extra pump gives a
  // wrongly scheduled callback the chance to run.
  f.t.pumpComponent(SizedBox::shrink());  // the navigator goes with its routes
  f.t.pump();
  EXPECT_FALSE(ran);
}

TEST(Navigator, FocusEntersAPushedRouteAndReturnsToItsControlAfterThePop) {
  auto homeButton = std::make_shared<FocusNode>();
  int taps = 0;
  ComponentRef home = make<Align>(
      Alignment::topLeft(), make<GestureDetector>(GestureCallbacks{.onTap = [&] { ++taps; }}, make<SizedBox>(20.0, 20.0),
                                                  GestureOptions{.focusable = true, .focusNode = homeButton}));
  NavFixture f(home);
  // The control holds the focus before the push, so the test can tell that it returns to this very
  // node.
  homeButton->requestFocus();
  f.t.pump();
  ASSERT_TRUE(homeButton->hasPrimaryFocus());

  auto popup = std::make_shared<TestPopup>(100ms);
  f.nav().push(popup);
  f.settle();
  // The focus went to the popup's own scope, although nothing inside its page is focusable.
  EXPECT_TRUE(popup->focusScope()->hasFocus());
  EXPECT_FALSE(homeButton->hasFocus());
  f.t.pressKey(LogicalKey::enter);
  EXPECT_EQ(taps, 0) << "keys go to the route on top, not to the control below";

  f.nav().pop();
  f.settle();
  // didPopNext() asks for the home route's scope, and the scope gives the focus back to the
  // control that had it.
  EXPECT_TRUE(homeButton->hasPrimaryFocus());
  f.t.pressKey(LogicalKey::enter);
  EXPECT_EQ(taps, 1);
}

// Input that arrives with the push, before any frame (a burst the platform hands over at once),
// goes to the route: a key to its focus, a tap to its barrier, not to the control below.
TEST(Navigator, KeysAndTapsRightAfterAPushReachTheRouteBeforeItsFirstFrame) {
  // Each pass builds a fresh tree, since the first one already leaves a popup on the stack.
  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "key" : "tap");
    auto homeButton = std::make_shared<FocusNode>();
    int taps = 0;
    const Key buttonKey = Key::value(std::string("home button"));
    ComponentRef home = make<Align>(
        Alignment::topLeft(), make<GestureDetector>(GestureCallbacks{.onTap = [&] { ++taps; }}, make<SizedBox>(20.0, 20.0),
                                                    GestureOptions{.focusable = true, .focusNode = homeButton}, buttonKey));
    NavFixture f(home);
    homeButton->requestFocus();
    f.t.pump();
    ASSERT_TRUE(homeButton->hasPrimaryFocus());

    auto popup = std::make_shared<TestPopup>(100ms);
    // No pump follows on purpose: the input below arrives before the popup's first frame.
    f.nav().push(popup);
    if (byKey) {
      f.t.pressKey(LogicalKey::enter);
      EXPECT_TRUE(popup->focusScope()->hasFocus());
    } else {
      // Aims at where the home button lies, though the popup's barrier now covers it.
      f.t.tap(find::byKey(buttonKey));
    }
    EXPECT_EQ(taps, 0);
  }
}

TEST(Navigator, AModalBarrierHidesTheSemanticsBelowItWhileTheScreenStaysPainted) {
  NavFixture f(make<Semantics>(SemanticsProperties{.label = "Home page"}, make<ColoredBox>(kRed), true));
  f.t.enableSemantics();
  // Checked before the push, so the label's later absence can be put down to the barrier.
  EXPECT_EQ(f.t.findSemantics({.label = "Home page"}).size(), 1u);

  f.nav().push(std::make_shared<TestPopup>());
  f.t.pump();
  EXPECT_TRUE(f.t.findSemantics({.label = "Home page"}).empty()) << f.t.dumpSemantics();
  // The barrier itself stays visible to a screen reader under its label, while the page it covers
  // is left out.
  EXPECT_EQ(f.t.findSemantics({.label = "Close popup"}).size(), 1u) << f.t.dumpSemantics();
  EXPECT_EQ(f.t.colorAt({50, 50}), kRed);

  // A screen reader closes the popup by pressing its dismissible barrier.
  const SemanticsNode* barrier = f.t.findOneSemantics({.label = "Close popup", .button = true});
  ASSERT_NE(barrier, nullptr) << f.t.dumpSemantics();
  EXPECT_TRUE(f.t.binding().pipelineOwner().performSemanticsTap(barrier->id));
  // Once the popup has gone, its barrier no longer blocks and the home page's label is found
  // again.
  f.t.pumpAndSettle();
  EXPECT_EQ(f.t.findSemantics({.label = "Home page"}).size(), 1u);
}

}  // namespace navigator_test
}  // namespace ve
