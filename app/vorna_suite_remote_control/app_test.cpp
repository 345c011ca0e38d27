/*
 * Runs compiled programs in an engine with a fake clock and checks what comes out: method replies,
 * console lines, pixels, presented frames and heap growth. makeEngine builds the engine; for the
 * app itself a ViewController then takes it over together with a headless view. The tests drive
 * the loop themselves, by running turns and advancing it. The view is moved into the controller,
 * so a test takes its raw pointer before the move and may use it only while the controller lives.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (GCC ships no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <malloc.h>
#endif

#include "app/vorna_suite_remote_control/platform_services.h"
#include "app/vorna_suite_remote_control/preferences_service.h"
#include "app/vorna_suite_remote_control/standard_folders_service.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/headless_view.h"
#include "engine/embedding/view_controller.h"
#include "engine/text/glyph_cache.h"
#include "plugins/url_opener/program/url_opener_client.h"

namespace vorna_app {
namespace app_test {

std::unique_ptr<ve::Engine> makeEngine(const char* program) {
  ve::EngineProperties p;
  p.aotLibraryPath = program;
  p.assetsPath = VE_BUNDLE_ASSETS;
  p.clock = std::make_unique<ve::FakeClock>();
  return ve::Engine::create(std::move(p));
}

// Sends one call and gives the service a single loop turn to answer. A reply that is missing after
// that turn, or that completed with an error, becomes "no-reply", and bytes that do not decode
// become "undecodable". Both codes come from this helper and not from a service, so a comparison
// with an expected result fails readably.
ve::MethodResult call(ve::Engine& engine, const char* channel, ve::MethodCall c) {
  ve::Future<ve::Bytes> reply = engine.messenger().send(channel, ve::encodeMethodCall(c));
  engine.loop().runTurn();
  if (!reply.isComplete() || reply.hasError()) return ve::MethodResult::error("no-reply", "");
  return ve::decodeMethodResult(reply.value()).value_or(ve::MethodResult::error("undecodable", ""));
}

std::string readAll(std::FILE* f) {
  // The writer leaves the position at the end of the file, and a stream needs repositioning
  // between writing and reading.
  std::rewind(f);
  std::string s;
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(char(c));
  return s;
}

TEST(PlatformServices, AFailingRegistrationCostsOneLineAndStartUpGoesOn) {
  std::unique_ptr<ve::Engine> engine = makeEngine(VE_TEST_PROGRAM);
  ASSERT_NE(engine, nullptr);
  // The table holds plain function pointers, and only a lambda without captures converts to one,
  // so the counter has to be static. It is reset because a static keeps its value when the test is
  // repeated in one process.
  static int registered;
  registered = 0;
  // A working entry follows each failing one, so the count of 2 shows that the loop went on after
  // both failures. One failure derives from std::exception and has a message to print; the other
  // is an int and has none.
  const PlatformServiceRegistration services[] = {
      {"BrokenFolders", [](ve::Engine&) { throw std::runtime_error("no folders today"); }},
      {"WorkingStore", [](ve::Engine&) { ++registered; }},
      {"BrokenOpener", [](ve::Engine&) { throw 42; }},
      {"WorkingOpener", [](ve::Engine&) { ++registered; }},
  };
  std::FILE* console = std::tmpfile();
  ASSERT_NE(console, nullptr);
  registerPlatformServices(*engine, services, console);
  const std::string text = readAll(console);
  std::fclose(console);

  EXPECT_EQ(registered, 2);
  EXPECT_EQ(text,
            "Registering the platform service BrokenFolders failed: no folders today. The app may not function as "
            "expected until this plugin is removed from the app's package manifest.\n"
            "Registering the platform service BrokenOpener failed: unknown error. The app may not function as "
            "expected until this plugin is removed from the app's package manifest.\n");
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto headless = std::make_unique<ve::HeadlessView>(1280, 720);
    view = headless.get();
    controller = ve::ViewController::create(makeEngine(VE_APP_PROGRAM), std::move(headless));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // controller without checking it again.
    ASSERT_NE(controller, nullptr);
  }
  ve::Engine& engine() { return controller->engine(); }
  ve::HeadlessView* view = nullptr;
  std::unique_ptr<ve::ViewController> controller;
};

TEST_F(AppTest, ServicesAnswerOnTheirChannels) {
  ve::MethodResult temp = call(engine(), kStandardFoldersChannel, {"temporaryFolder", {}});
  ASSERT_TRUE(temp.success && temp.value);
  EXPECT_TRUE(std::filesystem::path(*temp.value).is_absolute()) << *temp.value;
  EXPECT_TRUE(call(engine(), kStandardFoldersChannel, {"applicationSupportFolder", {}}).success);
  EXPECT_EQ(call(engine(), kStandardFoldersChannel, {"format", {}}).errorCode, "unknown-method");

  struct Step {
    ve::MethodCall call;
    ve::MethodResult expected;
  };
  // The order matters, because all steps act on one store. The second set replaces v1 with v2, and
  // removing "k" leaves "other" in place. A key holding an empty string answers ok(""), while one
  // that is not set answers ok() without a value. The last step passes one argument where set
  // needs two.
  const Step steps[] = {
      {{"get", {"k"}}, ve::MethodResult::ok()},
      {{"set", {"k", "v1"}}, ve::MethodResult::ok()},
      {{"set", {"k", "v2"}}, ve::MethodResult::ok()},
      {{"get", {"k"}}, ve::MethodResult::ok("v2")},
      {{"set", {"other", ""}}, ve::MethodResult::ok()},
      {{"remove", {"k"}}, ve::MethodResult::ok()},
      {{"get", {"k"}}, ve::MethodResult::ok()},
      {{"get", {"other"}}, ve::MethodResult::ok("")},
      {{"clear", {}}, ve::MethodResult::ok()},
      {{"get", {"other"}}, ve::MethodResult::ok()},
      {{"set", {"only a key"}}, ve::MethodResult::error("bad-arguments", "set takes 2 argument(s)")},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.call.method);
    EXPECT_EQ(call(engine(), kPreferencesChannel, s.call), s.expected);
  }
}

// The surface and onSurface roles of the seed's light and dark schemes.
constexpr ve::Color kSurface{0xFFFBF8FF};
constexpr ve::Color kOnSurface{0xFF1B1B21};
constexpr ve::Color kDarkSurface{0xFF131318};

TEST_F(AppTest, FirstFrameShowsTheHomeScreenAndThenDoesNoRasterWork) {
  engine().loop().runTurn();
  ASSERT_EQ(view->presents().size(), 1u);
  const ve::PixelBuffer& frame = view->buffer();
  // One point far from the title and one in the top bar, left of the columns scanned below.
  EXPECT_EQ(frame.colorAt(1000, 700), kSurface);
  EXPECT_EQ(frame.colorAt(8, 8), kSurface);

  // The bar's title: dark glyph pixels in the top bar, some of them solid onSurface.
  int dark = 0, exact = 0;
  for (int y = 0; y < 56; ++y)
    for (int x = 16; x < 400; ++x) {
      ve::Color c = frame.colorAt(x, y);
      // The surface's red is 0xFB and onSurface's is 0x1B, so the 0x80 limit also counts blended
      // glyph edges that are nearer to the text colour. The exact count takes only pixels fully
      // covered by a glyph.
      dark += c.red() < 0x80 ? 1 : 0;
      exact += c == kOnSurface ? 1 : 0;
    }
  EXPECT_GT(dark, 300);
  EXPECT_GT(exact, 30);

  // A frame is asked for although nothing has changed, so the number of presents has to stay at
  // one.
  engine().loop().requestFrame();
  engine().loop().runTurn();
  EXPECT_EQ(view->presents().size(), 1u);
}

// The system's dark setting at start gives the dark surface at once; switching it while the
// program runs blends to the light surface over the shell's 200 ms, frame by frame.
TEST(AppTheme, StartsInTheSystemsBrightnessAndBlendsWhenItChanges) {
  ve::ViewMetrics m;
  m.physicalSize = ve::Size(1280, 720);
  m.platformBrightness = ve::Brightness::dark;
  auto headless = std::make_unique<ve::HeadlessView>(m);
  ve::HeadlessView* view = headless.get();
  auto controller = ve::ViewController::create(makeEngine(VE_APP_PROGRAM), std::move(headless));
  ASSERT_NE(controller, nullptr);
  ve::EventLoop& loop = controller->engine().loop();
  loop.runTurn();
  EXPECT_EQ(view->buffer().colorAt(8, 8), kDarkSurface);

  m.platformBrightness = ve::Brightness::light;
  view->setMetrics(m);
  loop.runTurn();
  loop.advance(std::chrono::milliseconds(100));
  const ve::Color halfway = view->buffer().colorAt(8, 8);
  // Red goes from 0x13 (19) to 0xFB (251), so a linear blend is near 135 at 100 of 200 ms. The
  // checks accept 60 to 210, which rules out both a jump to the end and a blend that has not
  // started.
  EXPECT_GT(halfway.red(), kDarkSurface.red() + 40) << std::hex << halfway.argb;
  EXPECT_LT(halfway.red(), kSurface.red() - 40) << std::hex << halfway.argb;
  // This brings the total to 250 ms, past the end of the blend, so the colour must match exactly.
  loop.advance(std::chrono::milliseconds(150));
  EXPECT_EQ(view->buffer().colorAt(8, 8), kSurface);
}

// Heap in use by the process: what the allocator holds for live blocks (the sanitizer's count
// in the sanitizer build), or the private bytes the system gives the process on Windows.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
  PROCESS_MEMORY_COUNTERS_EX counters{};
  // The call takes a pointer to the shorter base structure; the size passed tells it that the
  // extended one, which has PrivateUsage, is to be filled.
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PrivateUsage;
#else
  const struct mallinfo2 m = mallinfo2();
  // Large blocks that malloc maps separately are not part of uordblks, so hblkhd is added to count
  // them too.
  return m.uordblks + m.hblkhd;
#endif
}

// One life of the app in a headless view: start, frames, a storm of sizes (empty, one pixel,
// large) and input, time passing, teardown.
void runOneLife(std::mt19937& random) {
  auto headless = std::make_unique<ve::HeadlessView>(1280, 720);
  ve::HeadlessView* view = headless.get();
  auto controller = ve::ViewController::create(makeEngine(VE_APP_PROGRAM), std::move(headless));
  // A failure here returns from this function only; the calling loop goes on with its next life.
  ASSERT_NE(controller, nullptr);
  ve::Engine& engine = controller->engine();
  engine.loop().runTurn();
  // The last size restores 1280 by 720, which the pointer ranges below are based on.
  const ve::Size sizes[] = {{0, 0}, {1, 1}, {3000, 2000}, {1, 900}, {1280, 720}};
  for (const ve::Size& size : sizes) {
    ve::ViewMetrics m = view->metrics();
    m.physicalSize = size;
    view->setMetrics(m);
    engine.loop().runTurn();
  }
  // The ranges reach 10 pixels past each edge, so some events can land outside the view.
  std::uniform_real_distribution<double> x(-10, 1290), y(-10, 730);
  for (int i = 0; i < 40; ++i) {
    ve::PointerEvent e;
    const ve::PointerPhase phases[] = {ve::PointerPhase::down, ve::PointerPhase::move, ve::PointerPhase::up,
                                       ve::PointerPhase::hover, ve::PointerPhase::scroll};
    // Phase repeats every 5 rounds and device kind every 3, so 40 rounds send each phase with both
    // touch and mouse.
    e.phase = phases[i % 5];
    e.kind = i % 3 == 0 ? ve::PointerDeviceKind::touch : ve::PointerDeviceKind::mouse;
    e.position = {x(random), y(random)};
    if (e.phase == ve::PointerPhase::scroll) e.scrollDelta = {0, 120};
    view->dispatchPointer(e);
    ve::KeyEvent k;
    k.key = i % 2 ? ve::LogicalKey::tab : ve::LogicalKey::escape;
    view->dispatchKey(k);
  }
  // Moves time on after the last event, so that work the input has scheduled can run before the
  // controller is destroyed at the end of the function.
  engine.loop().advance(std::chrono::seconds(2));
}

// Many lives in one process leave the heap where it was: nothing a life makes outlives it, the
// engine's fonts and glyph cache included.
TEST(AppLifecycle, ManyStartRunStopCyclesKeepMemoryFlat) {
  // The fixed seed makes a run repeatable, and sharing one generator gives each life different
  // pointer positions.
  std::mt19937 random(9);
  for (int i = 0; i < 5; ++i) runOneLife(random);  // one-time set-up happens here
  auto inUse = [] { return heapInUse(); };
  const size_t before = inUse();
  constexpr int kLives = 60;
  for (int i = 0; i < kLives; ++i) runOneLife(random);
  const size_t after = inUse();
  // The subtraction is done in double because size_t would wrap if the heap had shrunk. The limit
  // of 1024 bytes per life means total growth must stay below 61,440 bytes over 60 lives.
  const double perLife = (double(after) - double(before)) / kLives;
  EXPECT_LT(perLife, 1024) << "heap grew from " << before << " to " << after << " bytes over " << kLives
                           << " lives";
}

}  // namespace app_test
}  // namespace vorna_app
