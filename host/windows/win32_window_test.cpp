// The host window with real native windows (under Wine in the Windows test run).
#include "host/windows/win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/embedding/win32/win32_view.h"
#include "host/windows/host_calls_testing.h"

namespace win32_window_test {

// SetUp installs recordingDpi as the host's DPI query, so these two globals set its answer and
// record which monitor Open asked about.
UINT fakeDpi = 96;
std::vector<HMONITOR> askedMonitors;
UINT recordingDpi(HMONITOR monitor) {
  askedMonitors.push_back(monitor);
  return fakeDpi;
}

bool classRegistered() {
  WNDCLASSW info;
  return GetClassInfoW(GetModuleHandleW(nullptr), Win32Window::ClassName(), &info) != 0;
}

// PM_REMOVE takes the quit message out, so a call also clears it for the next check: asked twice
// in a row after one quit, this answers true, then false.
bool quitPosted() {
  MSG m;
  return PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

RECT outerRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A window whose content is a plain child window; counts the content's removals.
class ContentWindow : public Win32Window {
 public:
  // Still holds the old handle after the window is gone, so tests can ask IsWindow about it.
  HWND content = nullptr;
  int destroyContentCalls = 0;
  bool failCreate = false;

 protected:
  bool CreateContent() override {
    // A WS_CHILD window needs a parent at creation; the message-only one serves until AdoptContent
    // re-parents it. The 5 by 5 size differs from the client areas expected later, so a missing
    // resize would show.
    content = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    AdoptContent(content);
    return !failCreate;
  }
  // Destroys nothing itself: Windows destroys the child along with its parent.
  void DestroyContent() override { ++destroyContentCalls; }
};

// Dispatches what is queued for the thread, as the host's loop would.
void pumpQueued() {
  MSG m;
  // Removes messages until the queue is empty and then returns instead of waiting; a WM_QUIT would
  // be taken out as well.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Stands in for the engine: records the metrics the view reports.
class MetricsLog final : public ve::PlatformViewClient {
 public:
  std::vector<ve::ViewMetrics> reported;
  void viewMetricsChanged(const ve::ViewMetrics& m) override { reported.push_back(m); }
  void viewPointerEvent(const ve::PointerEvent&) override {}
  void viewKeyEvent(const ve::KeyEvent&) override {}
  std::optional<ve::Duration> runDueWork() override { return std::nullopt; }
};

// The engine's view as the content, offered every message of the window first, as the engine
// window offers them through the engine's C interface.
class ViewWindow : public Win32Window {
 public:
  ~ViewWindow() override { view.reset(); }  // while this class still handles the messages it sends
  // Declared before view, so it is destroyed after the view that was given its address.
  MetricsLog client;
  std::unique_ptr<ve::win32::Win32View> view;

 protected:
  bool CreateContent() override {
    view = ve::win32::Win32View::create(10, 10);
    if (!view) return false;
    view->setClient(&client);
    AdoptContent(view->window());
    return true;
  }
  void DestroyContent() override { view.reset(); }
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    LRESULT result = 0;
    // A message the view consumes does not reach the host's handler. The view is null while
    // CreateWindowExW runs and after DestroyContent, and messages arrive then too.
    if (view && view->handleTopLevelMessage(window, message, wparam, lparam, &result)) return result;
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
};

class Win32WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    engineCalls().monitorDpi = recordingDpi;
    fakeDpi = 96;
    askedMonitors.clear();
  }
  ScopedHostCalls restore;
};

TEST_F(Win32WindowTest, PlacesAndSizesTheWholeWindowByTheMonitorsDpi) {
  struct Case {
    UINT dpi;
    RECT outer;
  };
  // Sizes are scaled on their own, not as edges, and fractions are cut: at 168 DPI the factor is
  // 1.75, so 10 becomes 17 instead of 17.5, 1280 becomes 2240 and 720 becomes 1260.
  const Case cases[] = {
      {96, {10, 10, 10 + 1280, 10 + 720}},   {120, {12, 12, 12 + 1600, 12 + 900}},
      {144, {15, 15, 15 + 1920, 15 + 1080}}, {168, {17, 17, 17 + 2240, 17 + 1260}},
      {192, {20, 20, 20 + 2560, 20 + 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    fakeDpi = c.dpi;
    askedMonitors.clear();
    Win32Window window;
    ASSERT_TRUE(window.Open(L"placement", {10, 10}, {1280, 720}));
    EXPECT_FALSE(IsWindowVisible(window.GetHandle())) << "hidden until asked";
    RECT r = outerRect(window.GetHandle());
    EXPECT_EQ(r.left, c.outer.left);
    EXPECT_EQ(r.top, c.outer.top);
    EXPECT_EQ(r.right - r.left, c.outer.right - c.outer.left);
    EXPECT_EQ(r.bottom - r.top, c.outer.bottom - c.outer.top);
    ASSERT_EQ(askedMonitors.size(), 1u);
    EXPECT_EQ(askedMonitors[0], MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST)) << "the unscaled origin";
  }
  // An origin outside every monitor asks the nearest one.
  askedMonitors.clear();
  Win32Window distant;
  ASSERT_TRUE(distant.Open(L"far away", {-30000, -30000}, {100, 100}));
  ASSERT_EQ(askedMonitors.size(), 1u);
  EXPECT_NE(askedMonitors[0], nullptr);
}

// Follows the object count through two windows: construction raises it, Open registers the class,
// closing a native window leaves both alone, and destroying the last object removes the class.
TEST_F(Win32WindowTest, TheClassIsRegisteredWhileAnyWindowObjectLives) {
  // Holds only if earlier tests left no window object behind, since the count is shared by the
  // process.
  ASSERT_EQ(Win32Window::LiveWindowCount(), 0);
  EXPECT_FALSE(classRegistered());
  {
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    EXPECT_EQ(Win32Window::LiveWindowCount(), 2);
    EXPECT_FALSE(classRegistered()) << "registered on first use, not on construction";
    ASSERT_TRUE(first->Open(L"one", {10, 10}, {200, 100}));
    ASSERT_TRUE(second->Open(L"two", {20, 20}, {200, 100}));
    EXPECT_TRUE(classRegistered());
    first.reset();
    EXPECT_TRUE(classRegistered()) << "another window object still lives";
    // Closing the window leaves its object: still counted.
    DestroyWindow(second->GetHandle());
    EXPECT_EQ(second->GetHandle(), nullptr);
    EXPECT_TRUE(classRegistered());
  }
  EXPECT_EQ(Win32Window::LiveWindowCount(), 0);
  EXPECT_FALSE(classRegistered()) << "the last object took the class with it";

  Win32Window again;
  ASSERT_TRUE(again.Open(L"again", {10, 10}, {200, 100}));
  EXPECT_TRUE(classRegistered());
}

LSTATUS registryStatus = ERROR_SUCCESS;
DWORD registryValue = 0;
LSTATUS WINAPI fakeRegGetValue(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data,
                               LPDWORD size) {
  EXPECT_EQ(key, HKEY_CURRENT_USER);
  EXPECT_STREQ(subKey, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
  EXPECT_STREQ(value, L"AppsUseLightTheme");
  EXPECT_EQ(flags, DWORD(RRF_RT_REG_DWORD));
  EXPECT_EQ(*size, sizeof(DWORD));
  // On failure the caller's buffer stays at 0, which alone would mean dark; the two failing cases
  // check that the status decides.
  if (registryStatus == ERROR_SUCCESS) *static_cast<DWORD*>(data) = registryValue;
  return registryStatus;
}
struct DwmCall {
  HWND window;
  DWORD attribute;
  BOOL value;
  DWORD size;
};
std::vector<DwmCall> dwmCalls;
HRESULT WINAPI fakeDwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID data, DWORD size) {
  // Copies the value now, as data points to a local variable of ApplyTitleBarTheme.
  dwmCalls.push_back({window, attribute, *static_cast<const BOOL*>(data), size});
  return E_FAIL;  // ignored
}

TEST_F(Win32WindowTest, TitleBarFollowsTheAppsLightThemeSetting) {
  systemCalls().regGetValue = fakeRegGetValue;
  systemCalls().dwmSetWindowAttribute = fakeDwmSetWindowAttribute;
  struct Case {
    const char* name;
    LSTATUS status;
    DWORD value;
    // Empty means that no DWM call is expected, so the title bar keeps its current look.
    std::optional<BOOL> dark;
  };
  const Case cases[] = {
      {"dark apps", ERROR_SUCCESS, 0, TRUE},
      {"light apps", ERROR_SUCCESS, 1, FALSE},
      {"any other non-zero value", ERROR_SUCCESS, 7, FALSE},
      {"value missing", ERROR_FILE_NOT_FOUND, 0, std::nullopt},
      {"not a DWORD", ERROR_UNSUPPORTED_TYPE, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registryStatus = c.status;
    registryValue = c.value;
    dwmCalls.clear();
    Win32Window window;
    ASSERT_TRUE(window.Open(L"theme", {10, 10}, {200, 100}));
    ASSERT_EQ(dwmCalls.size(), c.dark ? 1u : 0u);
    if (!c.dark) continue;
    EXPECT_EQ(dwmCalls[0].window, window.GetHandle());
    EXPECT_EQ(dwmCalls[0].attribute, 20u);
    EXPECT_EQ(dwmCalls[0].value, *c.dark);
    EXPECT_EQ(dwmCalls[0].size, 4u);
  }

  // A change of the colorization colour reads the setting again.
  registryStatus = ERROR_SUCCESS;
  // The window opens with light apps, then the setting turns dark. Clearing the log leaves the one
  // call the message causes: 0 is read and TRUE is passed.
  registryValue = 1;
  Win32Window window;
  ASSERT_TRUE(window.Open(L"theme", {10, 10}, {200, 100}));
  registryValue = 0;
  dwmCalls.clear();
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
  ASSERT_EQ(dwmCalls.size(), 1u);
  EXPECT_EQ(dwmCalls[0].value, TRUE);
}

TEST_F(Win32WindowTest, ContentFillsTheClientAreaAndKeepsTheFocus) {
  Win32Window bare;
  ASSERT_TRUE(bare.Open(L"bare", {10, 10}, {300, 200}));
  const RECT before = outerRect(bare.GetHandle());
  // The handler ignores the 10 by 10 in the message and asks for the real client area, which
  // matters only when there is content.
  EXPECT_EQ(SendMessageW(bare.GetHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10)), 0);
  EXPECT_EQ(SendMessageW(bare.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
  const RECT after = outerRect(bare.GetHandle());
  EXPECT_TRUE(EqualRect(&before, &after)) << "no content: nothing changes";

  ContentWindow window;
  ASSERT_TRUE(window.Open(L"content", {10, 10}, {300, 200}));
  HWND content = window.content;
  EXPECT_EQ(GetParent(content), window.GetHandle());
  RECT client = window.ClientRect();
  RECT child{};
  // A client rectangle starts at 0,0, so comparing right and bottom compares sizes. This works
  // because the STATIC child has no border.
  GetClientRect(content, &child);
  EXPECT_EQ(child.right, client.right);
  EXPECT_EQ(child.bottom, client.bottom);
  EXPECT_EQ(GetFocus(), content);

  // Grows the window from 300 by 200 to 420 by 330. WM_SIZE is handled inside this call, so the
  // check needs no message pump.
  SetWindowPos(window.GetHandle(), nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  client = window.ClientRect();
  GetClientRect(content, &child);
  EXPECT_EQ(child.right, client.right) << "WM_SIZE resizes the content";
  EXPECT_EQ(child.bottom, client.bottom);

  // The focus is taken away first, or the check would pass without the handler doing anything.
  SetFocus(nullptr);
  SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(GetFocus(), content) << "whatever the activation state";
}

// Wine never sends WM_DPICHANGED: the test sends it as the system would, to the host's window
// with the engine's view in it.
TEST_F(Win32WindowTest, DpiChangeMovesToTheSuggestedRectangle) {
  ViewWindow window;
  ASSERT_TRUE(window.Open(L"dpi", {10, 10}, {300, 200}));
  // Lets what Open queued settle, so that the reports counted later come from the DPI messages.
  pumpQueued();
  ASSERT_NE(window.view, nullptr);
  std::vector<ve::ViewMetrics>& reported = window.client.reported;
  // Wine's monitor keeps the DPI the process started with; the announced one must win over it.
  const UINT startDpi = UINT(window.view->metrics().devicePixelRatio * 96);
  // Has to differ from the starting DPI, or there would be no change to report: a start at 96
  // gives 144, a start at 144 gives 192.
  const UINT dpi = startDpi == 144 ? 192 : 144;
  reported.clear();

  // The rectangle is 450 by 300, which is 300 by 200 times 1.5. The handler takes it as given and
  // does not scale it again.
  RECT suggested{40, 50, 40 + 450, 50 + 300};
  EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested)),
            0);
  RECT r = outerRect(window.GetHandle());
  EXPECT_TRUE(EqualRect(&r, &suggested));
  pumpQueued();
  const RECT client = window.ClientRect();
  ASSERT_EQ(reported.size(), 1u) << "the new size and ratio in one report: one relayout";
  EXPECT_EQ(reported[0].devicePixelRatio, dpi / 96.0);
  EXPECT_EQ(reported[0].physicalSize, ve::Size(client.right, client.bottom));
  EXPECT_EQ(window.view->metrics().devicePixelRatio, dpi / 96.0);

  // Announced again at the rectangle the window already has: no resize, the ratio alone, once.
  reported.clear();
  // The rectangle is unchanged, so SetWindowPos sends no WM_SIZE and the client size read above
  // still holds.
  SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(startDpi, startDpi), reinterpret_cast<LPARAM>(&suggested));
  pumpQueued();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].devicePixelRatio, startDpi / 96.0);
  EXPECT_EQ(reported[0].physicalSize, ve::Size(client.right, client.bottom));

  // A resize or a settings change afterwards keeps the announced DPI.
  SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  SetWindowPos(window.GetHandle(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(window.GetHandle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  pumpQueued();
  EXPECT_EQ(window.view->metrics().devicePixelRatio, dpi / 96.0);
  // The log was not cleared before these steps, so the last report is the one that counts.
  EXPECT_EQ(reported.back().devicePixelRatio, dpi / 96.0);

  // Without a view the host still moves its window.
  Win32Window bare;
  ASSERT_TRUE(bare.Open(L"bare", {10, 10}, {300, 200}));
  SendMessageW(bare.GetHandle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  // The base HandleMessage alone does the move here, and it is finished when SendMessageW returns.
  r = outerRect(bare.GetHandle());
  EXPECT_TRUE(EqualRect(&r, &suggested));
}

TEST_F(Win32WindowTest, DestructionPostsQuitOnlyWhenAsked) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit);
    quitPosted();  // nothing left over
    ContentWindow window;
    ASSERT_TRUE(window.Open(L"closing", {10, 10}, {300, 200}));
    // Setting this after Open is early enough, since the flag is read when WM_DESTROY arrives.
    window.SetPostQuitOnDestroy(quit);
    // Open has already called DestroyContent once through Dispose, so the check counts from here.
    const int before = window.destroyContentCalls;
    // DefWindowProcW answers WM_CLOSE with DestroyWindow; WM_DESTROY then runs DestroyContent once
    // and, if asked, posts the quit message before this call returns.
    SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);  // as the user closing it
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_EQ(window.destroyContentCalls, before + 1);
    EXPECT_FALSE(IsWindow(window.content)) << "the content went with the window";
    EXPECT_EQ(quitPosted(), quit);
  }
}

TEST_F(Win32WindowTest, OpeningAgainReplacesTheNativeWindowAndItsContent) {
  ContentWindow window;
  ASSERT_TRUE(window.Open(L"first", {10, 10}, {300, 200}));
  // Both handles are kept now, because the second Open replaces them.
  HWND first = window.GetHandle();
  HWND firstContent = window.content;
  // This Open first runs Dispose, which destroys the old window and, as its child, the old
  // content.
  ASSERT_TRUE(window.Open(L"second", {10, 10}, {300, 200}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(firstContent));
  EXPECT_TRUE(IsWindow(window.GetHandle()));
  EXPECT_NE(window.GetHandle(), first);

  // A Dispose of a live window removes the content twice: once itself, once on WM_DESTROY.
  const int before = window.destroyContentCalls;
  window.Dispose();
  EXPECT_EQ(window.destroyContentCalls, before + 2);
}

TEST_F(Win32WindowTest, FailedContentFailsOpenButKeepsTheHiddenWindow) {
  ContentWindow window;
  // CreateContent adopts its child and then returns false. Open passes that on without calling
  // Dispose, so the handle stays valid until the object goes.
  window.failCreate = true;
  EXPECT_FALSE(window.Open(L"no content", {10, 10}, {300, 200}));
  ASSERT_NE(window.GetHandle(), nullptr);
  EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
}

}  // namespace win32_window_test
