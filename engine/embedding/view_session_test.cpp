#include "engine/embedding/view_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/sized_box.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/headless_view.h"

namespace ve {
namespace view_session_test {

// A view at twice the logical density whose whole area takes taps; what the handlers saw and
// whether the microtasks they scheduled had run when the platform's call returned.
struct TappableView : testing::Test {
  TextResources text;
  HeadlessView view{200, 200, 2.0};  // outlives the session, as a view controller arranges
  ViewSession session{std::make_unique<FakeClock>()};
  Binding* binding = nullptr;
  std::vector<std::string> seen;

  void SetUp() override {
    auto content = std::make_unique<BindingContent>(session.loop(), text, view.metrics());
    binding = &content->binding();
    session.setContent(std::move(content));
    session.attachView(&view);
    GestureCallbacks callbacks;
    callbacks.onTapDown = [this](Offset at) { seen.push_back("down at " + std::to_string(int(at.dx)) + "," + std::to_string(int(at.dy))); };
    callbacks.onTap = [this] {
      seen.push_back("tap");
      session.loop().scheduleMicrotask([this] { seen.push_back("tap's microtask"); });
    };
    binding->attachRootComponent(
        make<GestureDetector>(callbacks, SizedBox::expand(), GestureOptions{.behavior = HitTestBehavior::opaque}));
    session.loop().runTurn();
  }

  PointerEvent touch(PointerPhase phase, Offset physical) {
    PointerEvent e;
    e.kind = PointerDeviceKind::touch;
    e.pointerId = 1;
    e.phase = phase;
    e.position = physical;
    e.buttons = phase == PointerPhase::up ? 0 : primaryButton;
    return e;
  }
};

// What a handler schedules has run when the platform's call returns, before any frame: the
// contract hosts, the component tester and the benchmarks all rely on.
TEST_F(TappableView, InputRunsTheMicrotasksItsHandlersScheduleBeforeTheCallReturns) {
  const int64_t frames = session.presentedFrameCount();
  ASSERT_EQ(frames, 1);
  view.dispatchPointer(touch(PointerPhase::down, {150, 150}));
  view.dispatchPointer(touch(PointerPhase::up, {150, 150}));
  // Physical pixels in, logical pixels to the tree.
  EXPECT_EQ(seen, (std::vector<std::string>{"down at 75,75", "tap", "tap's microtask"}));
  EXPECT_EQ(session.presentedFrameCount(), frames);

  std::vector<std::string> keys;
  auto handler = binding->addKeyHandler([&](const KeyEvent&) {
    keys.push_back("key");
    session.loop().scheduleMicrotask([&] { keys.push_back("key's microtask"); });
    return true;
  });
  KeyEvent key;
  key.key = LogicalKey::enter;
  view.dispatchKey(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"key", "key's microtask"}));
  EXPECT_EQ(session.presentedFrameCount(), frames);
  binding->removeKeyHandler(handler);
}

// A session that ends on its own (a tester's, a benchmark's) leaves the content detached and
// the view free: the view's later input reaches nothing.
TEST_F(TappableView, EndingTheSessionDetachesTheContentAndLetsGoOfTheView) {
  std::vector<AppLifecycleState> states;
  struct Recorder final : AppLifecycleObserver {
    std::vector<AppLifecycleState>* states;
    void didChangeAppLifecycleState(AppLifecycleState s) override { states->push_back(s); }
  } recorder;
  recorder.states = &states;
  binding->lifecycle().addObserver(recorder);
  session.end();
  EXPECT_EQ(states.back(), AppLifecycleState::detached);
  EXPECT_EQ(session.content(), nullptr);
  EXPECT_EQ(view.client(), nullptr);
  view.dispatchPointer(touch(PointerPhase::down, {150, 150}));
  EXPECT_TRUE(seen.empty());
}

}  // namespace view_session_test
}  // namespace ve
