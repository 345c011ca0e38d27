// Animation: curves, tweens, the controller frame by frame on the fake clock, implicit
// animations, and frames asked for only while something runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/animation/curves.h"
#include "engine/components/animation/implicit_animation.h"
#include "engine/components/animation/tween.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace animation_test {

using namespace std::chrono_literals;

// Checks each curve at its clamped ends and at one inner point. The ends are compared exactly
// because transform() returns 0 or 1 there without solving anything; the inner points come from
// bisection or rounded constants and get a tolerance. The emphasized case sits right on the joint
// of its two halves: 0.166666 is not below the midpoint's x, so the second half is solved at 0 and
// gives 0.4.
TEST(Curves, EndPointsAndPublishedPoints) {
  static const CubicCurve kCssEase(0.25, 0.1, 0.25, 1.0);
  struct Case {
    const char* name;
    const Curve& curve;
    double at, expected;
  };
  const Case cases[] = {
      {"linear", curves::linear(), 0.3, 0.3},
      // CSS's "ease", cubic-bezier(0.25, 0.1, 0.25, 1), is at 0.8024 half-way.
      {"css ease", kCssEase, 0.5, 0.8024034},
      {"emphasized midpoint", curves::emphasized(), 0.166666, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.transform(0), 0);
    EXPECT_EQ(c.curve.transform(1), 1);
    EXPECT_EQ(c.curve.transform(-3), 0);
    EXPECT_EQ(c.curve.transform(std::nan("")), 0);
    EXPECT_EQ(c.curve.transform(7), 1);
    EXPECT_NEAR(c.curve.transform(c.at), c.expected, 1e-4);
  }
  // Every Material curve rises monotonically.
  for (const Curve* curve : {&curves::standard(), &curves::standardAccelerate(), &curves::standardDecelerate(),
                             &curves::emphasized(), &curves::emphasizedAccelerate(), &curves::emphasizedDecelerate()}) {
    double last = 0;
    for (int i = 1; i <= 100; ++i) {
      const double y = curve->transform(i / 100.0);
      // The slack absorbs the tiny error bisection leaves in neighbouring samples.
      EXPECT_GE(y, last - 1e-9);
      last = y;
    }
  }
  // Decelerating curves are ahead of linear early on, accelerating ones behind.
  EXPECT_GT(curves::standardDecelerate().transform(0.2), 0.2);
  EXPECT_LT(curves::standardAccelerate().transform(0.2), 0.2);
}

TEST(Tween, LerpsEachKindOfValue) {
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_DOUBLE_EQ((Tween<double>{10, 20}.lerp(0.25)), 12.5);
  EXPECT_EQ((Tween<Offset>{{0, 0}, {10, -10}}.lerp(0.5)), Offset(5, -5));
  EXPECT_EQ((Tween<Size>{{10, 10}, {20, 30}}.lerp(0.5)), Size(15, 20));
  // Rects interpolate edge by edge: the right edge goes from 10 to 30 and is at 20 half-way.
  EXPECT_EQ((Tween<Rect>{{0, 0, 10, 10}, {10, 10, 30, 30}}.lerp(0.5)), Rect(5, 5, 20, 20));
  EXPECT_EQ((Tween<Color>{Color(0xFF000000), Color(0xFFFFFFFF)}.lerp(1)), Color(0xFFFFFFFF));
  EXPECT_EQ((Tween<Color>{Color(0xFF000000), Color(0xFFFFFFFF)}.lerp(2)), Color(0xFFFFFFFF));  // clamps
  // Progress 1 maps to exactly 1 on whichever curve is used, so the end value is reached without
  // rounding.
  EXPECT_DOUBLE_EQ((Tween<double>{0, 100}.transform(1, curves::emphasized())), 100);
}

struct Recorded {
  std::vector<double> values;
  std::vector<AnimationStatus> statuses;
};

// Follows one controller through a full run, a reverse, a partial run and a stop, with separate
// listeners for value and status so that the order and number of notifications are checked too.
TEST(AnimationController, RunsFrameByFrameOnTheFakeClock) {
  ComponentTester t;
  t.pumpComponent(make<SizedBox>(10.0, 10.0));
  AnimationController c(t.binding().frameScheduler(), 100ms, 50ms);
  Recorded r;
  ListenerId v = c.addListener([&] { r.values.push_back(c.value()); });
  ListenerId s = c.status().addListener([&] { r.statuses.push_back(c.currentStatus()); });

  EXPECT_EQ(c.currentStatus(), AnimationStatus::dismissed);
  c.forward();
  EXPECT_EQ(c.currentStatus(), AnimationStatus::forward);
  // This tick reports 0 elapsed, so the value stays 0 and no listener is called.
  t.pump();  // the first frame fixes the start
  // The run needs four steps of 25 ms; the fifth shows that nothing is added after the end.
  for (int i = 0; i < 5; ++i) t.pump(25ms);
  EXPECT_EQ(r.values, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  EXPECT_EQ(c.currentStatus(), AnimationStatus::completed);
  EXPECT_FALSE(c.isAnimating());

  r.values.clear();
  c.reverse();  // the reverse duration: 50 ms from 1
  t.pump();
  t.pump(25ms);
  t.pump(25ms);
  EXPECT_EQ(r.values, (std::vector<double>{0.5, 0.0}));
  // Four entries for two whole runs: each run reports its direction once and its resting status
  // once, however many frames it takes.
  EXPECT_EQ(r.statuses, (std::vector<AnimationStatus>{AnimationStatus::forward, AnimationStatus::completed,
                                                      AnimationStatus::reverse, AnimationStatus::dismissed}));

  // Part of the way takes that part of the time.
  r.values.clear();
  // The 0.5 is recorded during this call, before any frame. Half of 100 ms remains, so the tick at
  // 25 ms is half-way from 0.5 to 1, at 0.75.
  c.forward(0.5);
  t.pump();
  t.pump(25ms);
  t.pump(25ms);
  EXPECT_EQ(r.values, (std::vector<double>{0.5, 0.75, 1.0}));

  // stop() leaves the value where it is.
  c.reverse();
  // Fixes the start of the 50 ms reverse run; 10 ms later the value is about 0.8, well short of
  // the end.
  t.pump();
  t.pump(10ms);
  c.stop();
  const double stopped = c.value();
  t.pump(100ms);
  EXPECT_EQ(c.value(), stopped);
  EXPECT_FALSE(c.isAnimating());
  c.removeListener(v);
  c.status().removeListener(s);
}

// No frame is pumped here: runTo() sees a scaled duration of zero and settles within the call,
// without starting the ticker.
TEST(AnimationController, ZeroDurationJumpsAtOnce) {
  ComponentTester t;
  AnimationController c(t.binding().frameScheduler(), 0ms);
  c.forward();
  EXPECT_EQ(c.value(), 1.0);
  EXPECT_EQ(c.currentStatus(), AnimationStatus::completed);
  EXPECT_FALSE(c.isAnimating());
  c.reverse();
  EXPECT_EQ(c.value(), 0.0);
  EXPECT_EQ(c.currentStatus(), AnimationStatus::dismissed);
  c.setValue(std::nan(""));
  EXPECT_EQ(c.value(), 0.0);
}

// Idle controllers must not keep the frame loop awake, so requests are checked before, during and
// after a run.
TEST(AnimationController, AsksForFramesOnlyWhileRunning) {
  ComponentTester t;
  t.pumpComponent(make<SizedBox>(10.0, 10.0));
  AnimationController c(t.binding().frameScheduler(), 50ms);
  EXPECT_FALSE(t.loop().frameRequested());
  c.forward();
  EXPECT_TRUE(t.loop().frameRequested());
  t.pump();
  // Overshoots the 50 ms run; progress is capped at 1, so the value ends at exactly 1.
  t.pump(60ms);
  EXPECT_EQ(c.value(), 1.0);
  // The last tick booked a further callback before the controller stopped it, so one more frame
  // passes before the check that no request is left.
  t.pump(16ms);
  EXPECT_FALSE(t.loop().frameRequested());
  EXPECT_FALSE(t.binding().frameScheduler()->hasScheduledCallbacks());
}

// Each new target restarts the controller from 0 over the full 100 ms, with the value shown at
// that moment as the new beginning.
TEST(ImplicitAnimation, MovesFromWhereItIsToEachNewTarget) {
  ComponentTester t;
  ImplicitAnimation<double> a(t.binding().frameScheduler(), 0.0, 100ms);
  EXPECT_EQ(a.value(), 0.0);
  a.animateTo(100);
  t.pump();
  t.pump(50ms);
  EXPECT_DOUBLE_EQ(a.value(), 50);
  a.animateTo(0);  // turns back from 50, not from 100
  t.pump();
  EXPECT_DOUBLE_EQ(a.value(), 50);
  t.pump(50ms);
  // Half of the fresh run from 50 to 0; a run that had begun at 100 would show 50 here.
  EXPECT_DOUBLE_EQ(a.value(), 25);
  t.pump(50ms);
  EXPECT_DOUBLE_EQ(a.value(), 0);
  a.animateTo(0);  // the same target: nothing runs
  EXPECT_FALSE(a.animation().isAnimating());
  // Makes both ends of the tween 7, so the value is 7 whatever the controller's progress.
  a.jumpTo(7);
  EXPECT_EQ(a.value(), 7);
}

// A state that owns a running controller, torn down mid-run.
class Fading : public StatefulComponent {
 public:
  std::shared_ptr<StateBase> createState() const override;
};
class FadingState : public State<Fading> {
 protected:
  void initState() override {
    // The run lasts far longer than the test pumps before it replaces the tree, so the teardown
    // falls in mid-run.
    controller_ = std::make_shared<AnimationController>(FrameScheduler::of(context()), 1000ms);
    controller_->forward();
  }
  ComponentRef build(BuildContext&) override { return make<FadeTransition>(controller_, make<SizedBox>(20.0, 20.0)); }

 private:
  std::shared_ptr<AnimationController> controller_;
};
// Defined after FadingState because make_shared needs the complete type, while FadingState itself
// names Fading as its base's argument.
std::shared_ptr<StateBase> Fading::createState() const { return std::make_shared<FadingState>(); }

TEST(AnimationController, TreeTornDownWhileRunningStopsAsking) {
  ComponentTester t;
  t.pumpComponent(make<Fading>());
  t.pump(100ms);
  EXPECT_TRUE(t.binding().frameScheduler()->hasScheduledCallbacks());
  t.pumpComponent(make<SizedBox>(1.0, 1.0));  // the state and its controller go
  // Nothing calls stop() explicitly, so this holds only if the last reference to the controller
  // was dropped and the ticker's destructor cancelled its callback.
  EXPECT_FALSE(t.binding().frameScheduler()->hasScheduledCallbacks());
  // Goes past the point where the run would have ended, so a callback left behind would have its
  // chance to fire.
  t.pump(2000ms);
}

}  // namespace animation_test
}  // namespace ve
