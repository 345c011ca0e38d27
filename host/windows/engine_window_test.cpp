// The engine-hosting window against a stand-in engine that records what it is asked; its view is
// a plain child window.
#include "host/windows/engine_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/windows/host_calls_testing.h"
#include "url_opener/url_opener_plugin.h"

namespace engine_window_test {

// The opaque controller reference and the view reference are both this object's address, so
// viewWindow can cast a view back and read the child window from it.
struct FakeController {
  HWND view = nullptr;
};

// What the stand-in engine was asked, and how it answers.
struct FakeEngine {
  // With failEngine set the controller is not requested at all. With failController set the engine
  // is created, but CreateContent gets no view.
  bool failEngine = false;
  bool failController = false;
  bool fontChangeDuringCreation = false;
  UINT consumedMessage = 0;  // offered messages of this kind are consumed with result 42

  // A shallow copy. Its string pointers lead into the window's own project description, so they
  // may be read only while that window lives. The array behind entry_point_argv is gone once
  // CreateContent returns, which is why the arguments are copied separately.
  VeEngineProperties properties{};
  std::vector<std::string> arguments;
  int controllerWidth = 0, controllerHeight = 0;
  int controllersDestroyed = 0;
  // True only while fakeDestroyController destroys the view, so a message offered in that span is
  // counted as offered to a dying controller.
  bool destroying = false;
  int offeredWhileDestroying = 0;
  int redraws = 0;
  int fontReloads = 0;
  std::vector<UINT> offered;
  std::vector<std::string> registrarNames;
  std::vector<VePluginRegistrarRef> registeredUrlOpeners;
  // Kept instead of being called, so that a test decides when the first frame happens.
  VeVoidCallback nextFrame = nullptr;
  void* nextFrameData = nullptr;
};
// Global because the engine table holds plain function pointers, and their replacements cannot
// capture anything.
FakeEngine fake;
// Only the addresses of these two tokens matter: they give non-null references that a test can
// compare.
int engineToken;
int registrarToken;

VeEngineRef fakeCreateEngine(const VeEngineProperties* p) {
  fake.properties = *p;
  for (int i = 0; i < p->entry_point_argc; ++i) fake.arguments.emplace_back(p->entry_point_argv[i]);
  // The message is sent on the window's own thread, so HandleMessage has finished with it before
  // this function returns and before CreateContent stores a controller.
  if (fake.fontChangeDuringCreation) {
    // The window exists (hidden) but has no controller yet.
    SendMessageW(FindWindowW(Win32Window::ClassName(), nullptr), WM_FONTCHANGE, 0, 0);
  }
  return fake.failEngine ? nullptr : reinterpret_cast<VeEngineRef>(&engineToken);
}
VeViewControllerRef fakeCreateController(int width, int height, VeEngineRef) {
  // Recorded before the failure check, so the requested size is known even when no controller
  // results.
  fake.controllerWidth = width;
  fake.controllerHeight = height;
  if (fake.failController) return nullptr;
  auto* c = new FakeController;
  // The window being built is not passed to this call, so the child starts under HWND_MESSAGE;
  // CreateContent hands it to AdoptContent afterwards.
  c->view = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  return reinterpret_cast<VeViewControllerRef>(c);
}
void fakeDestroyController(VeViewControllerRef controller) {
  if (!controller) return;
  ++fake.controllersDestroyed;
  auto* c = reinterpret_cast<FakeController*>(controller);
  // DestroyWindow sends its messages before it returns, so setting the flag around that one call
  // covers all of them.
  fake.destroying = true;
  DestroyWindow(c->view);  // the parent hears of it (WM_PARENTNOTIFY)
  fake.destroying = false;
  delete c;
}

class EngineWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    fake = FakeEngine{};
    EngineCalls& e = engineCalls();
    e.createEngine = fakeCreateEngine;
    e.createViewController = fakeCreateController;
    e.destroyViewController = fakeDestroyController;
    e.controllerEngine = [](VeViewControllerRef) { return reinterpret_cast<VeEngineRef>(&engineToken); };
    e.controllerView = [](VeViewControllerRef c) { return reinterpret_cast<VeViewRef>(c); };
    e.viewWindow = [](VeViewRef v) { return reinterpret_cast<FakeController*>(v)->view; };
    e.forceRedraw = [](VeViewControllerRef) { ++fake.redraws; };
    e.setNextFrameCallback = [](VeEngineRef, VeVoidCallback callback, void* data) {
      fake.nextFrame = callback;
      fake.nextFrameData = data;
    };
    e.reloadSystemFonts = [](VeEngineRef) { ++fake.fontReloads; };
    // The message is recorded before the decision, so consumed and declined ones both appear in
    // `offered`. Returning false leaves the result alone and lets HandleMessage go on with the
    // window's own handling.
    e.offerTopLevelMessage = [](VeViewControllerRef, HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
      fake.offered.push_back(message);
      if (fake.destroying) ++fake.offeredWhileDestroying;
      if (message != fake.consumedMessage) return false;
      *result = 42;
      return true;
    };
    e.pluginRegistrar = [](VeEngineRef, const char* name) {
      fake.registrarNames.emplace_back(name);
      return reinterpret_cast<VePluginRegistrarRef>(&registrarToken);
    };
    e.registerUrlOpener = [](VePluginRegistrarRef r) { fake.registeredUrlOpeners.push_back(r); };
  }

  static ProjectDescription description() {
    ProjectDescription p = MakeProjectDescription(L"data");
    // The blank inside one argument and the empty last one show that count and boundaries survive
    // the trip through argc and argv.
    p.entryPointArguments = {"one", "two words", ""};
    return p;
  }

  // Built with the fixture, before SetUp changes the table, so it saves the calls as they were and
  // puts them back after each test.
  ScopedHostCalls restore;
};

// Lets a test call the content operations directly.
class TestEngineWindow : public EngineWindow {
 public:
  using EngineWindow::EngineWindow;
  using EngineWindow::DestroyContent;
};

TEST_F(EngineWindowTest, StartsTheEngineInTheClientAreaAndShowsTheWindowWithTheFirstFrame) {
  EngineWindow window(description());
  ASSERT_TRUE(window.Open(L"engine", {10, 10}, {640, 360}));

  EXPECT_STREQ(fake.properties.aot_library_path, L"data\\app.so");
  EXPECT_STREQ(fake.properties.icu_data_path, L"data\\icudtl.dat");
  EXPECT_STREQ(fake.properties.entry_point, "");
  EXPECT_EQ(fake.arguments, (std::vector<std::string>{"one", "two words", ""}));

  const RECT client = window.ClientRect();
  EXPECT_EQ(fake.controllerWidth, client.right - client.left) << "physical pixels of the client area";
  EXPECT_EQ(fake.controllerHeight, client.bottom - client.top);
  RECT outer{};
  GetWindowRect(window.GetHandle(), &outer);
  EXPECT_LT(fake.controllerHeight, outer.bottom - outer.top) << "the frame and title bar are not the view's";

  EXPECT_EQ(fake.registrarNames, std::vector<std::string>{URL_OPENER_PLUGIN_NAME});
  ASSERT_EQ(fake.registeredUrlOpeners.size(), 1u);
  EXPECT_EQ(fake.registeredUrlOpeners[0], reinterpret_cast<VePluginRegistrarRef>(&registrarToken));
  EXPECT_EQ(fake.redraws, 1);

  EXPECT_FALSE(IsWindowVisible(window.GetHandle())) << "no frame yet";
  ASSERT_NE(fake.nextFrame, nullptr);
  // Plays the engine's part: the stored callback gets the stored window pointer and calls
  // MakeVisible on it.
  fake.nextFrame(fake.nextFrameData);
  EXPECT_TRUE(IsWindowVisible(window.GetHandle()));
}

TEST_F(EngineWindowTest, EngineOrViewFailureFailsOpenWithoutShowingAnything) {
  for (bool engineFails : {true, false}) {
    SCOPED_TRACE(engineFails ? "no engine" : "no view");
    fake = FakeEngine{};
    fake.failEngine = engineFails;
    fake.failController = !engineFails;
    EngineWindow window(description());
    EXPECT_FALSE(window.Open(L"engine", {10, 10}, {640, 360}));
    EXPECT_TRUE(fake.registrarNames.empty());
    EXPECT_EQ(fake.nextFrame, nullptr);
    EXPECT_EQ(fake.redraws, 0);
    // IsWindowVisible is also false for a null handle, so this holds whether or not the failed
    // Open kept a native window.
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
  }
}

TEST_F(EngineWindowTest, MessagesGoToTheEngineFirst) {
  fake.fontChangeDuringCreation = true;
  fake.consumedMessage = WM_SETTINGCHANGE;
  EngineWindow window(description());
  ASSERT_TRUE(window.Open(L"engine", {10, 10}, {640, 360}));
  EXPECT_EQ(fake.fontReloads, 0) << "before the controller exists only the base handling runs";
  EXPECT_EQ(std::count(fake.offered.begin(), fake.offered.end(), UINT(WM_FONTCHANGE)), 0);

  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_SETTINGCHANGE, 0, 0), 42) << "consumed: the engine's result";

  // Opening the window and the message above have already filled the list; clearing it leaves just
  // the next message to compare.
  fake.offered.clear();
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_FONTCHANGE, 0, 0), 0);
  EXPECT_EQ(fake.offered, std::vector<UINT>{WM_FONTCHANGE});
  EXPECT_EQ(fake.fontReloads, 1);
}

TEST_F(EngineWindowTest, TheControllerIsDestroyedOnceAndBeforeTheLoopEnds) {
  TestEngineWindow window(description());
  ASSERT_TRUE(window.Open(L"engine", {10, 10}, {640, 360}));
  window.DestroyContent();
  // The second call finds the controller field empty, so the count below stays at 1.
  window.DestroyContent();
  EXPECT_EQ(fake.controllersDestroyed, 1);
  EXPECT_EQ(fake.offeredWhileDestroying, 0) << "a controller being destroyed is offered nothing";

  // Closed by the user: the controller goes while the window is destroyed, with the quit message
  // posted after it.
  ASSERT_TRUE(window.Open(L"engine", {10, 10}, {640, 360}));
  window.SetPostQuitOnDestroy(true);
  // SendMessageW returns after the close has been handled, so the count can be checked without
  // running a message loop.
  SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(fake.controllersDestroyed, 2);
  MSG m;
  // The filter admits nothing but WM_QUIT, and PM_REMOVE takes it off the thread's queue so that
  // it does not reach a later test.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(EngineWindowTest, DestroyingTheObjectEndsTheEngine) {
  {
    EngineWindow window(description());
    ASSERT_TRUE(window.Open(L"engine", {10, 10}, {640, 360}));
  }
  // The end of the scope runs the destructor without a WM_CLOSE or an explicit DestroyContent, so
  // this covers the path through ~EngineWindow.
  EXPECT_EQ(fake.controllersDestroyed, 1);
  EXPECT_EQ(fake.offeredWhileDestroying, 0) << "a controller being destroyed is offered nothing";
  EXPECT_EQ(Win32Window::LiveWindowCount(), 0);
}

}  // namespace engine_window_test
