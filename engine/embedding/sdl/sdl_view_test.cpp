// The SDL view and the host's path through the C interface, on SDL's window-less "dummy"
// video driver.
#include "engine/embedding/sdl/sdl_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/embedding/embedder_handles.h"

namespace ve {
namespace {

// Stands in for the engine on the other side of the view: it keeps a copy of every report in
// arrival order, so that a test can check both the sequence and the contents once pump() has
// returned.
class Recorder final : public PlatformViewClient {
 public:
  void viewMetricsChanged(const ViewMetrics& m) override { metrics.push_back(m); }
  void viewPointerEvent(const PointerEvent& e) override { pointers.push_back(e); }
  void viewKeyEvent(const KeyEvent& e) override { keys.push_back(e); }
  // `due` is set by a test before it calls pump() and decides the wait pump() computes from it; an
  // empty value means that no work is scheduled.
  std::optional<Duration> runDueWork() override {
    ++turns;
    return due;
  }
  std::vector<ViewMetrics> metrics;
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  int turns = 0;
  std::optional<Duration> due;
};

// Gives each test its own 200 x 100 view with the recorder attached and SDL's queue emptied, so
// that what the recorder holds after pump() comes from the test's own events.
class SdlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its driver when video starts, so this has to come before create(); the final 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    view = SdlView::create(200, 100, "test");
    ASSERT_NE(view, nullptr) << SDL_GetError();
    view->setClient(&client);
    // Pumping first moves what the driver still holds into the queue, where the flush below can
    // reach it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever creating the window queued
  }
  void TearDown() override { view.reset(); }

  uint32_t windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(view->nativeWindow())); }
  // A failed assertion in here ends push() only; the calling test carries on, already marked as
  // failed.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // `which` is the button number here, not SDL's field of the same name for the mouse instance,
  // which stays 0.
  SDL_Event button(uint32_t type, uint8_t which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives touch positions as fractions of the window, so x and y run from 0 to 1 and not in
  // pixels.
  SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // Declared before `view`, so it is destroyed after it: the view was given this object's address.
  Recorder client;
  std::unique_ptr<SdlView> view;
};

// SDL reports every button separately, while the engine sees one mouse pointer with a set of
// buttons. Only the first press is a down and only the last release an up; a change in between is
// a move, and motion with no button held is a hover.
TEST_F(SdlViewTest, MouseButtonsBecomeDownMoveUpWithTheButtonSet) {
  push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 15;
  motion.motion.y = 25;
  push(motion);
  push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25));
  push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 25));
  // Only x changes; y is still 25 from the first motion, hence the hover at (16, 25).
  motion.motion.x = 16;
  push(motion);
  bool quit = false;
  view->pump(&quit);

  struct Expected {
    PointerPhase phase;
    uint32_t buttons;
    Offset at;
  };
  // One row per pushed event, with the button set as it stands after that event. The second press
  // does not move the mouse, yet it is reported as a move at (10, 20) because the set grew.
  const Expected expected[] = {
      {PointerPhase::down, primaryButton, {10, 20}},
      {PointerPhase::move, primaryButton | secondaryButton, {10, 20}},
      {PointerPhase::move, primaryButton | secondaryButton, {15, 25}},
      {PointerPhase::move, secondaryButton, {15, 25}},
      {PointerPhase::up, 0, {15, 25}},
      {PointerPhase::hover, 0, {16, 25}},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists up to the expected length.
  ASSERT_EQ(client.pointers.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(client.pointers[i].phase, expected[i].phase);
    EXPECT_EQ(client.pointers[i].buttons, expected[i].buttons);
    EXPECT_EQ(client.pointers[i].position, expected[i].at);
    EXPECT_EQ(client.pointers[i].kind, PointerDeviceKind::mouse);
    EXPECT_EQ(client.pointers[i].pointerId, 0);
  }
  EXPECT_FALSE(quit);
}

TEST_F(SdlViewTest, ResizingTheWindowResizesTheBufferAndReportsNewMetrics) {
  EXPECT_EQ(view->metrics().physicalSize, Size(200, 100));
  // Resizes the window through SDL instead of pushing a made-up event, so that the size events and
  // the size SDL reports agree.
  SDL_SetWindowSize(static_cast<SDL_Window*>(view->nativeWindow()), 300, 150);
  bool quit = false;
  view->pump(&quit);
  ASSERT_EQ(client.metrics.size(), 1u) << "one report however many size events SDL sends";
  EXPECT_EQ(client.metrics[0].physicalSize, Size(300, 150));
  EXPECT_EQ(view->buffer().width(), 300);
  EXPECT_EQ(view->buffer().height(), 150);
}

TEST_F(SdlViewTest, FingersBecomeTouchPointersWithStableIdsInPhysicalPixels) {
  push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  push(finger(SDL_FINGERDOWN, 9, 0.25f, 0.0f));
  push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  push(finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  push(finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f));  // after its up: ignored
  push(finger(SDL_FINGERUP, 9, 0.25f, 0.0f));
  push(finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f));  // the same finger again is a new pointer
  bool quit = false;
  view->pump(&quit);

  // Seven events went in and six come out, because the motion of finger 7 after its up is dropped.
  // Index 4 is therefore the up of finger 9, and index 5 the second down of finger 7.
  ASSERT_EQ(client.pointers.size(), 6u);
  const PointerEvent& first = client.pointers[0];
  const PointerEvent& second = client.pointers[1];
  EXPECT_EQ(first.kind, PointerDeviceKind::touch);
  EXPECT_EQ(first.phase, PointerPhase::down);
  EXPECT_EQ(first.position, Offset(100, 50));
  EXPECT_NE(first.pointerId, 0) << "pointer 0 is the mouse";
  EXPECT_NE(first.pointerId, second.pointerId);
  EXPECT_EQ(client.pointers[2].phase, PointerPhase::move);
  EXPECT_EQ(client.pointers[2].pointerId, first.pointerId);
  // 0.75 of 200 is 150 and 0.5 of 100 is 50.
  EXPECT_EQ(client.pointers[2].position, Offset(150, 50));
  EXPECT_EQ(client.pointers[3].phase, PointerPhase::up);
  EXPECT_EQ(client.pointers[3].buttons, 0u);
  EXPECT_EQ(client.pointers[4].pointerId, second.pointerId);
  EXPECT_EQ(client.pointers[5].phase, PointerPhase::down);
  EXPECT_NE(client.pointers[5].pointerId, first.pointerId);
}

// Runs one loop turn with keys, wheel and a deadline together, then an idle turn, then the two
// ways of asking to close.
TEST_F(SdlViewTest, KeysWheelCloseRequestsAndTheLoopsDeadline) {
  auto key = [&](uint32_t type, SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId();
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    push(e);
  };
  key(SDL_KEYDOWN, SDLK_ESCAPE, 0);
  // The key code is the plain letter whatever the modifiers, and no text event is pushed, so the
  // "A" expected below has to come from the key code and shift together.
  key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
  key(SDL_KEYUP, SDLK_a, 0);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // SDL counts wheel movement away from the user as positive, the engine's scroll delta grows
  // downwards, so the sign must flip on the way.
  wheel.wheel.preciseY = -1.0f;  // towards the user: scroll down
  push(wheel);
  // 1500 microseconds are 1.5 ms; cut down to 1 ms, the wait would end before the work is due.
  client.due = std::chrono::microseconds(1500);
  bool quit = false;
  EXPECT_EQ(view->pump(&quit), 2) << "the wait is rounded up to whole milliseconds";
  EXPECT_EQ(client.turns, 1);

  ASSERT_EQ(client.keys.size(), 3u);
  EXPECT_EQ(client.keys[0].key, LogicalKey::escape);
  EXPECT_EQ(client.keys[1].character, "A");
  EXPECT_EQ(client.keys[1].modifiers, shiftModifier);
  EXPECT_EQ(client.keys[2].phase, KeyPhase::up);
  ASSERT_EQ(client.pointers.size(), 1u);
  EXPECT_EQ(client.pointers[0].phase, PointerPhase::scroll);
  EXPECT_GT(client.pointers[0].scrollDelta.dy, 0);

  client.due.reset();
  EXPECT_EQ(view->pump(&quit), -1) << "an idle loop waits for the next event";
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = windowId();
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  push(close);
  view->pump(&quit);
  EXPECT_TRUE(quit);

  // Alt+F4 is a close request too, not a key for the engine.
  quit = false;
  // The three keys of the first turn are still recorded and would fail the empty() check below.
  client.keys.clear();
  key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
  view->pump(&quit);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(client.keys.empty());
}

}  // namespace
}  // namespace ve

namespace ve {
namespace {

// The whole host path through the C interface, as the Linux host takes it.
TEST(SdlHostPath, EngineAndViewControllerThroughTheCInterface) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  VeEngineProperties props{};
  EXPECT_EQ(VeEngineCreate(nullptr), nullptr);
  props.aot_library_path = "no_such_folder/app.so";
  // The reason for a failed start is only written to stderr, so it is captured to be checked.
  testing::internal::CaptureStderr();
  EXPECT_EQ(VeEngineCreate(&props), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot load the UI program"), std::string::npos);
  // A controller that cannot be made still takes the engine (a leak would show in the
  // sanitizer build).
  props.aot_library_path = VE_TEST_PROGRAM;
  EXPECT_EQ(VeViewControllerCreate(0, 48, VeEngineCreate(&props)), nullptr);
  EXPECT_EQ(VeViewControllerCreate(64, 48, nullptr), nullptr);

  // The space in the second argument shows that arguments are passed on one by one, not joined and
  // split again.
  const char* args[] = {"--flag", "two words"};
  props.entry_point_argc = 2;
  props.entry_point_argv = args;
  VeViewControllerRef controller = VeViewControllerCreate(64, 48, VeEngineCreate(&props));
  ASSERT_NE(controller, nullptr);
  // Borrowed from the controller, which took the engine over; only the controller is destroyed at
  // the end.
  VeEngineRef engine = VeViewControllerGetEngine(controller);
  EXPECT_EQ(fromHandle(engine)->arguments(), (std::vector<std::string>{"--flag", "two words"}));
  ASSERT_NE(VeViewGetNativeWindow(VeViewControllerGetView(controller)), nullptr);

  int shown = 0;
  // A lambda without captures converts to a plain C function pointer, so the counter travels as
  // the user data.
  VeEngineSetNextFrameCallback(engine, [](void* count) { ++*static_cast<int*>(count); }, &shown);
  VeViewControllerForceRedraw(controller);
  bool quit = false;
  VeViewControllerPump(controller, &quit);
  // Two turns, yet a single frame is expected: the callback and the engine's own count must both
  // stand at 1.
  VeViewControllerPump(controller, &quit);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(fromHandle(engine)->presentedFrameCount(), 1);
  EXPECT_FALSE(quit);
  VeViewControllerDestroy(controller);
  VeViewControllerDestroy(nullptr);
}

}  // namespace
}  // namespace ve
