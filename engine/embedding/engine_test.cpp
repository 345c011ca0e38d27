/*
 * Runs engines on a compiled test program and checks them from outside: by pixels and presented
 * rectangles in a HeadlessView, by replies on the program's channels, and by the text on stderr.
 * Tests act, turn the loop with runTurn or advance, then look, since replies and frames are waited
 * for by turning the loop. The fixture hands an engine and a view to a ViewController and keeps a
 * plain pointer to the view. Other tests hold the engine themselves, directly or through a C
 * handle, and the last one gives it a component tree of its own.
 */
#include "engine/embedding/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/components/basic/sized_box.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/headless_view.h"
#include "engine/embedding/view_controller.h"

namespace ve {
namespace engine_test {

using namespace std::chrono_literals;

// Pixels the frame tests expect: the background outside the box in the top-left corner, A inside
// it at first, and B after a pointer press.
constexpr uint32_t kBackground = 0xFF2040A0;
constexpr uint32_t kBoxA = 0xFFFF0000;
constexpr uint32_t kBoxB = 0xFF00FF00;

// Builds a new set for each engine, because Engine::create takes the properties by move and each
// engine needs a clock of its own.
EngineProperties testProperties() {
  EngineProperties p;
  p.aotLibraryPath = VE_TEST_PROGRAM;
  p.clock = std::make_unique<FakeClock>();
  return p;
}

// Sends to a channel of the running program and returns its reply as text.
std::string ask(Engine& engine, const char* channel) {
  Future<Bytes> reply = engine.messenger().send(channel, {});
  // One turn has to be enough for the answer. A reply still open after it, or one with an error,
  // becomes "<no reply>", so the caller's comparison fails with readable text instead of reading a
  // missing value.
  engine.loop().runTurn();
  if (!reply.isComplete() || reply.hasError()) return "<no reply>";
  return std::string(reply.value().begin(), reply.value().end());
}

TEST(EngineCreation, FailsWithOneLineOnStderrWhenTheProgramCannotBeUsed) {
  struct Case {
    const char* name;
    std::filesystem::path program;
    std::string entryPoint;
    std::string expectInMessage;
  };
  const Case cases[] = {
      {"missing file", std::filesystem::path(VE_TEST_PROGRAM).parent_path() / "no_such_app.so", "", "no_such_app.so"},
      {"not a library", VE_NOT_A_LIBRARY, "", "cannot load the UI program"},
      {"no such entry point", VE_TEST_PROGRAM, "NoSuchEntry", "no entry point NoSuchEntry"},
      {"no program at all", "", "", "no UI program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineProperties p = testProperties();
    p.aotLibraryPath = c.program;
    p.entryPoint = c.entryPoint;
    std::string error;
    // Only the create call is captured, so the comparison below sees exactly what it wrote.
    // Equality, not a search, proves that there is one line and nothing besides it.
    testing::internal::CaptureStderr();
    std::unique_ptr<Engine> engine = Engine::create(std::move(p), &error);
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine, nullptr);
    EXPECT_NE(error.find(c.expectInMessage), std::string::npos) << error;
    EXPECT_EQ(stderrText, "engine: " + error + "\n");
  }
}

// A program file cut short (an interrupted copy or update) is refused with the same one line;
// the system loader would map its missing pages and die of a bus error.
TEST(EngineCreation, RefusesAProgramFileThatWasCutShort) {
  std::ifstream in(VE_TEST_PROGRAM, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 8192u);
  for (size_t length : {size_t(100), size_t(4096), size_t(20000)}) {
    SCOPED_TRACE(length);
    const std::filesystem::path cut = std::filesystem::path(testing::TempDir()) / "cut_short_app.so";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the engine opens the file. Truncating lets each length reuse the same name.
    std::ofstream(cut, std::ios::binary | std::ios::trunc).write(whole.data(), std::streamsize(length));
    EngineProperties p = testProperties();
    p.aotLibraryPath = cut;
    std::string error;
    testing::internal::CaptureStderr();
    std::unique_ptr<Engine> engine = Engine::create(std::move(p), &error);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine, nullptr);
    EXPECT_NE(error.find("cut_short_app.so"), std::string::npos) << error;
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    EXPECT_EQ(stderrText, "engine: " + error + "\n");
    std::filesystem::remove(cut);
  }
}

TEST(EngineCreation, ResolvesRelativePathsAndRunsRegistrationsBeforeTheEntry) {
  const std::filesystem::path program(VE_TEST_PROGRAM);
  EngineProperties p = testProperties();
  p.baseFolder = program.parent_path();
  // Only the file name is passed, so loading depends on the engine joining it to baseFolder.
  p.aotLibraryPath = program.filename();
  p.assetsPath = "data/engine_assets";
  p.icuDataPath = "data/icudtl.dat";  // absent on disk, which is fine
  // The empty last argument has to survive: joined with bars, the three give "one|two words|" with
  // a trailing bar.
  p.arguments = {"one", "two words", ""};
  std::unique_ptr<Engine> engine = Engine::create(std::move(p));
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->assetsPath(), program.parent_path() / "data/engine_assets");
  EXPECT_FALSE(engine->hasRun()) << "the program runs once a view controller has the engine";

  engine->run();
  engine->run();  // only once
  // A single "main" after "register" shows both the order and that the second run() did nothing.
  EXPECT_EQ(ask(*engine, "test/log"), "register,main");
  EXPECT_EQ(ask(*engine, "test/args"), "one|two words|");

  EngineProperties other = testProperties();
  // Selects another entry point of the same program, one that leaves the engine without content
  // after it ran.
  other.entryPoint = "VeTestProgramHeadlessMain";
  std::unique_ptr<Engine> second = Engine::create(std::move(other));
  ASSERT_NE(second, nullptr);
  second->run();
  EXPECT_EQ(second->content(), nullptr);
}

class EngineWithViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto headless = std::make_unique<HeadlessView>(40, 30);
    // Taken before the move below, as the controller owns the view from then on. The pointer is
    // good only while the controller lives.
    view = headless.get();
    controller = ViewController::create(Engine::create(testProperties()), std::move(headless));
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // the controller without checking it.
    ASSERT_NE(controller, nullptr);
  }
  Engine& engine() { return controller->engine(); }
  uint32_t pixel(int x, int y) const { return view->buffer().pixel(x, y); }

  HeadlessView* view = nullptr;
  std::unique_ptr<ViewController> controller;
};

TEST_F(EngineWithViewTest, FirstFrameIsPresentedWholeThenTheNextFrameCallbackRunsOnce) {
  int shown = 0;
  engine().setNextFrameCallback([&] {
    ++shown;
    EXPECT_EQ(view->presents().size(), 1u) << "the callback runs after the frame was presented";
  });
  EXPECT_TRUE(view->presents().empty());
  engine().loop().runTurn();
  ASSERT_EQ(view->presents().size(), 1u);
  EXPECT_EQ(view->presents()[0], Rect(0, 0, 40, 30));
  EXPECT_EQ(pixel(20, 20), kBackground);
  EXPECT_EQ(pixel(5, 5), kBoxA);

  // Nothing changed: no frame, no raster work, no callback.
  engine().loop().requestFrame();
  // A frame was asked for explicitly and a second of fake time passes, yet the counts must stay at
  // one.
  engine().loop().advance(1000ms);
  EXPECT_EQ(view->presents().size(), 1u);
  EXPECT_EQ(shown, 1);
}

TEST_F(EngineWithViewTest, InputReachesTheProgramAndOnlyWhatChangedIsPresented) {
  // Gets the whole first frame out of the way, so that presents()[1] is the answer to the press
  // alone.
  engine().loop().runTurn();
  PointerEvent down;
  down.phase = PointerPhase::down;
  down.position = Offset(3, 3);
  view->dispatchPointer(down);
  // The press only requests a frame; the drawing waits for the next turn.
  EXPECT_TRUE(engine().loop().frameRequested());
  engine().loop().runTurn();
  ASSERT_EQ(view->presents().size(), 2u);
  // Just the 10 x 10 box changed colour, so the rest of the 40 x 30 view is not presented again.
  EXPECT_EQ(view->presents()[1], Rect(0, 0, 10, 10));
  EXPECT_EQ(pixel(5, 5), kBoxB);
  EXPECT_EQ(pixel(20, 20), kBackground);

  KeyEvent a;
  a.character = "a";
  KeyEvent escape;
  escape.key = LogicalKey::escape;
  view->dispatchKey(a);
  view->dispatchKey(escape);
  EXPECT_EQ(ask(engine(), "test/keys"), "a<esc>");
}

TEST_F(EngineWithViewTest, ResizeAndForcedRedrawPresentTheWholeView) {
  engine().loop().runTurn();
  ViewMetrics bigger = view->metrics();
  bigger.physicalSize = Size(64, 48);
  view->setMetrics(bigger);
  engine().loop().runTurn();
  ASSERT_EQ(view->presents().size(), 2u);
  EXPECT_EQ(view->presents()[1], Rect(0, 0, 64, 48));
  // The last pixel of the new size lies outside the old 40 x 30 frame, so it shows that the added
  // area was painted too.
  EXPECT_EQ(pixel(63, 47), kBackground);

  int shown = 0;
  engine().setNextFrameCallback([&] { ++shown; });
  // Nothing has changed since the last frame, which would normally mean no present and no
  // callback; forcing must produce both.
  controller->forceRedraw();
  engine().loop().runTurn();
  ASSERT_EQ(view->presents().size(), 3u);
  EXPECT_EQ(view->presents()[2], Rect(0, 0, 64, 48));
  EXPECT_EQ(shown, 1);
}

TEST_F(EngineWithViewTest, ProgramTimersRunOnFakeTimeAndTeardownLeavesNothingBehind) {
  engine().loop().advance(1000ms);
  // The 1000 ms above yield four ticks. Asking turns the loop once more but does not advance the
  // time.
  EXPECT_EQ(ask(engine(), "test/ticks"), "4");
  // A message in flight and a timer pending while everything goes away.
  Future<Bytes> pending = engine().messenger().send("test/echo", {1, 2, 3});
  EXPECT_EQ(engine().loop().pendingTimerCount(), 1u);
  // Ends the engine together with the view, so neither engine() nor view may be used below. The
  // future is held by the test and outlives them, still open.
  controller.reset();
  EXPECT_FALSE(pending.isComplete());
}

TEST(EngineCInterface, RegistrarsAndChannelsWorkThroughHandles) {
  // Value initialisation makes every field not set here null or zero, which the interface accepts
  // for the entry point and its arguments.
  VeEngineProperties props{};
  const std::filesystem::path program(VE_TEST_PROGRAM);
  props.aot_library_path = program.c_str();  // wide on Windows
  VeEngineRef handle = VeEngineCreate(&props);
  ASSERT_NE(handle, nullptr);
  // A plain reference into the object behind the handle, without ownership; it ends with
  // VeEngineDestroy below.
  Engine& engine = *fromHandle(handle);

  VePluginRegistrarRef registrar = VeEngineGetPluginRegistrar(handle, "EchoPlugin");
  EXPECT_EQ(registrar, VeEngineGetPluginRegistrar(handle, "EchoPlugin"));
  EXPECT_NE(registrar, VeEngineGetPluginRegistrar(handle, "OtherPlugin"));
  VeMessengerRef messenger = VePluginRegistrarGetMessenger(registrar);

  // A native handler that answers with the message doubled.
  VeMessengerSetCallback(
      messenger, "native/double",
      [](VeMessengerRef m, const char* channel, const uint8_t* data, size_t size, VeMessageResponseHandle r, void*) {
        EXPECT_STREQ(channel, "native/double");
        // The handler has no captures, so it converts to a C function pointer. {7, 8} is copied
        // and appended once more, and the answer goes out while the vector is still alive.
        std::vector<uint8_t> out(data, data + size);
        out.insert(out.end(), data, data + size);
        VeMessengerSendResponse(m, r, out.data(), out.size());
      },
      nullptr);
  Future<Bytes> reply = engine.messenger().send("native/double", {7, 8});
  engine.loop().runTurn();
  ASSERT_TRUE(reply.isComplete());
  EXPECT_EQ(reply.value(), (Bytes{7, 8, 7, 8}));

  VeMessengerSetCallback(messenger, "native/double", nullptr, nullptr);
  // With the handler cleared the send fails at once: the error is there without a turn of the
  // loop.
  EXPECT_TRUE(engine.messenger().send("native/double", {}).hasError());
  EXPECT_TRUE(VeEngineDestroy(handle));
  EXPECT_FALSE(VeEngineDestroy(nullptr));
}

// Keeps every reported state in order, so that tests can compare whole sequences, in-between steps
// included.
class LifecycleRecorder final : public AppLifecycleObserver {
 public:
  void didChangeAppLifecycleState(AppLifecycleState state) override { seen.push_back(state); }
  std::vector<AppLifecycleState> seen;
};

// The platform's side reaches the tree through the engine and back: lifecycle reports, the
// cursor, clipboard answers, and the end of the engine while an answer is on its way.
TEST(EnginePlatform, LifecycleCursorAndClipboardPassBetweenViewAndTree) {
  using S = AppLifecycleState;
  HeadlessView view(100, 100);  // outlives the engine, as a view controller arranges
  std::unique_ptr<Engine> engine = Engine::create(testProperties());
  ASSERT_NE(engine, nullptr);
  engine->attachView(&view);
  engine->run();
  view.reportLifecycle(S::inactive);  // before the tree exists: the tree starts from it

  auto content = std::make_unique<BindingContent>(engine->loop(), engine->textResources(), view.metrics());
  // The reference stays good after the move below, because the engine then owns the content; it
  // ends with engine.reset().
  Binding& binding = content->binding();
  engine->setContent(std::move(content));
  EXPECT_EQ(binding.lifecycle().state(), S::inactive);
  LifecycleRecorder observer;
  binding.lifecycle().addObserver(observer);
  view.reportLifecycle(S::paused);
  view.reportLifecycle(S::resumed);
  // Two reports become five steps, since no state is skipped: inactive to paused passes hidden,
  // and paused to resumed passes hidden and inactive.
  EXPECT_EQ(observer.seen, (std::vector<S>{S::hidden, S::paused, S::hidden, S::inactive, S::resumed}));

  binding.attachRootComponent(make<MouseRegion>(MouseRegionCallbacks{}, MouseCursor::text, make<SizedBox>(50.0, 50.0)));
  // The region needs this turn before the pointer at (10, 10) can find it within its 50 x 50 box.
  engine->loop().runTurn();
  PointerEvent hover;
  hover.position = {10, 10};
  view.dispatchPointer(hover);
  EXPECT_EQ(view.mouseCursor(), MouseCursor::text);

  std::vector<std::string> answers;
  binding.clipboardHasText().then([&](const bool& hasText) { answers.push_back(hasText ? "text" : "none"); });
  ASSERT_EQ(view.pendingClipboardQueries(), 1u);
  view.answerClipboard(ClipboardAnswer::hasText);
  engine->loop().runTurn();
  EXPECT_EQ(answers, std::vector<std::string>{"text"});

  // The engine ends with a query unanswered: the tree sees itself detached first, and the
  // answer that comes afterwards finds nothing to run (the sanitizer build checks).
  observer.seen.clear();
  binding.clipboardHasText().then([&](const bool&) { answers.push_back("late"); });
  // Done by hand while the observer still exists: it was declared after the engine, so leaving the
  // scope would destroy it first.
  engine.reset();
  EXPECT_EQ(observer.seen, (std::vector<S>{S::inactive, S::hidden, S::paused, S::detached}));
  // The view still holds the second query, so its function is called now, after the engine is
  // gone. The count of one shows that "late" was not added.
  view.answerClipboard(ClipboardAnswer::hasText);
  EXPECT_EQ(answers.size(), 1u);
}

}  // namespace engine_test
}  // namespace ve
