// The view with a real window (under Wine in the Windows test run).
#include "engine/embedding/win32/win32_view.h"

#include <gtest/gtest.h>

#include "engine/components/lifecycle/app_lifecycle.h"
#include "engine/embedding/win32/win32_system_settings.h"

namespace ve::win32 {
namespace win32_view_test {

using namespace std::chrono_literals;

// Keeps what the view reports, in the order it arrives, so a test can check counts, sequence and
// last value. Nothing is painted here, so a turn of this client draws no frame.
class RecordingClient final : public PlatformViewClient {
 public:
  std::vector<ViewMetrics> metrics;
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  // Lifecycle reports go through this instead of into a list: an observer added to it sees the
  // filled-in states too, which the minimise test compares one by one.
  AppLifecycle lifecycle;  // the engine's side: the states between are filled in
  int turns = 0;
  // What runDueWork answers, one entry a turn; idle once they are used up.
  std::vector<std::optional<Duration>> answers;

  void viewMetricsChanged(const ViewMetrics& m) override { metrics.push_back(m); }
  void viewPointerEvent(const PointerEvent& e) override { pointers.push_back(e); }
  void viewKeyEvent(const KeyEvent& e) override { keys.push_back(e); }
  void viewLifecycleChanged(AppLifecycleState s) override { lifecycle.setState(s); }
  std::optional<Duration> runDueWork() override {
    ++turns;
    // turns is already raised here, so turn 1 reads answers[0]. With three answers, turn 4 fails
    // the size test and answers nullopt without touching the vector.
    return size_t(turns) <= answers.size() ? answers[turns - 1] : std::nullopt;
  }
};

// Dispatches what is queued for the thread, as the host's loop would.
void pumpQueued() {
  MSG m;
  // The null window takes messages for every window of this thread. The loop ends as soon as the
  // queue is empty, so it does not wait for a timer that is not due yet.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Runs the thread's message loop until `done` or, as a guard against a hang, a generous bound.
template <typename Done>
void pumpUntil(Done done) {
  // The elapsed time is an unsigned difference, so it survives the tick counter's wrap: from
  // 0xFFFFFFF0 to 0x10 is 32 ms.
  const DWORD start = GetTickCount();
  // `done` is asked before anything is dispatched, so a condition that already holds returns at
  // once. Running into the 10000 ms bound is not reported here; the expectations after the call
  // have to notice it.
  while (!done() && GetTickCount() - start < 10000) {
    // Sleeps until a message comes instead of spinning, but for 50 ms at most, so `done` is asked
    // again even when the queue stays silent.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    pumpQueued();
  }
}

// A plain visible top-level window to put the view in.
class HostWindow {
 public:
  HostWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ViewTestHost";
    // Runs for each HostWindow. From the second one on the class already exists and the call
    // fails, which does not matter: the window is created from the class registered first.
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"ViewTestHost", L"view test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // Destroying a window destroys its children too, so a view's window still inside goes with it.
  // Where a test has destroyed the host itself, this second call merely fails.
  ~HostWindow() { DestroyWindow(window); }
  HWND window;
};

TEST(Win32View, CreatedAsAChildThatTheHostAdoptsAndSizes) {
  std::unique_ptr<Win32View> view = Win32View::create(64, 48);
  ASSERT_NE(view, nullptr);
  // An empty size gives no view: a width of 0 is enough, whatever the height.
  EXPECT_EQ(Win32View::create(0, 10), nullptr);
  RecordingClient client;
  view->setClient(&client);
  HWND child = view->window();
  EXPECT_EQ(view->nativeWindow(), child);
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(view->metrics().physicalSize, Size(64, 48));
  EXPECT_EQ(view->buffer().width(), 64);
  // 96 dpi is a ratio of 1, so a monitor at 144 dpi must give 1.5. The expected value is computed
  // from the monitor the window is on, which lets the test run at any scaling.
  const double ratio = monitorDpi(MonitorFromWindow(child, MONITOR_DEFAULTTONEAREST)) / 96.0;
  EXPECT_EQ(view->metrics().devicePixelRatio, ratio);

  HostWindow host;
  SetParent(child, host.window);
  // The size message is sent, not queued: by the time MoveWindow returns the view has reported 120
  // x 70 and resized its buffer, so nothing is pumped before the checks.
  MoveWindow(child, 0, 0, 120, 70, TRUE);
  EXPECT_EQ(GetParent(child), host.window);
  // Stops the test here if nothing was reported, because back() on an empty vector is undefined.
  ASSERT_FALSE(client.metrics.empty());
  EXPECT_EQ(client.metrics.back().physicalSize, Size(120, 70));
  EXPECT_EQ(view->buffer().width(), 120);
  EXPECT_EQ(view->buffer().height(), 70);

  // Destroyed with its parent first: the view outlives its window safely.
  DestroyWindow(host.window);
  EXPECT_EQ(view->window(), nullptr);
  // Both calls have to cope without a window; present returns at its first check, before it takes
  // anything from the frame.
  view->requestWake();
  view->present(Rect(0, 0, 10, 10));
}

TEST(Win32View, PresentsTheBufferPixelsExactly) {
  HostWindow host;
  std::unique_ptr<Win32View> view = Win32View::create(80, 60);
  ASSERT_NE(view, nullptr);
  SetParent(view->window(), host.window);
  MoveWindow(view->window(), 0, 0, 80, 60, TRUE);
  pumpQueued();
  PixelBuffer& buffer = view->buffer();
  buffer.clear(Color(0xFF2040A0));
  // The block covers x 20 to 49 and y 10 to 29. So (20, 10) is its first pixel, (49, 29) its last
  // and (50, 30) is background again; a flipped or shifted copy would miss one of them.
  for (int y = 10; y < 30; ++y) {
    for (int x = 20; x < 50; ++x) buffer.row(y)[x] = 0xFFE0C010;
  }
  view->present(Rect(0, 0, 80, 60));
  // GDI may batch a thread's drawing calls; the flush has them carried out before pixels are read
  // back.
  GdiFlush();
  HDC dc = GetDC(view->window());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0x20, 0x40, 0xA0));
  EXPECT_EQ(GetPixel(dc, 20, 10), RGB(0xE0, 0xC0, 0x10)) << "rows are top-down";
  EXPECT_EQ(GetPixel(dc, 49, 29), RGB(0xE0, 0xC0, 0x10));
  EXPECT_EQ(GetPixel(dc, 50, 30), RGB(0x20, 0x40, 0xA0));

  // Only the dirty rows and columns are drawn again.
  buffer.clear(Color(0xFF000000));
  // The whole buffer is black by now, but only x 0 to 9 and y 40 to 49 are presented. (5, 45) lies
  // inside and turns black; (5, 5) is above and (15, 45) to the right, so both keep the old blue.
  view->present(Rect(0, 40, 10, 50));
  GdiFlush();
  EXPECT_EQ(GetPixel(dc, 5, 45), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0x20, 0x40, 0xA0));
  EXPECT_EQ(GetPixel(dc, 15, 45), RGB(0x20, 0x40, 0xA0));
  ReleaseDC(view->window(), dc);
}

// Plays the engine: paints a whole frame and presents it whenever the size changed or a frame
// is wanted.
class PaintingClient final : public PlatformViewClient {
 public:
  explicit PaintingClient(Win32View& view) : view_(view) {}
  // Only notes the wish and asks for a turn; the painting happens in runDueWork. Several size
  // changes before that turn therefore end in a single frame.
  void viewMetricsChanged(const ViewMetrics&) override {
    frameWanted = true;
    view_.requestWake();
  }
  void viewPointerEvent(const PointerEvent&) override {}
  void viewKeyEvent(const KeyEvent&) override {}
  std::optional<Duration> runDueWork() override {
    if (frameWanted) {
      view_.buffer().clear(Color(0xFF2040A0));
      // The size is read from the buffer at the moment of painting, so after a resize the present
      // covers the new area.
      view_.present(Rect(0, 0, view_.buffer().width(), view_.buffer().height()));
      frameWanted = false;
      ++frames;
    }
    return std::nullopt;
  }
  // True from the start, so the first turn paints even if no metrics change came before it.
  bool frameWanted = true;
  int frames = 0;

 private:
  Win32View& view_;
};

TEST(Win32View, AFrameIsDrawnOnceWhileHiddenNotAtAllAndAResizeOnce) {
  HostWindow host;
  // HostWindow is visible from its creation, so it is hidden before the view is put inside: a
  // child counts as visible only while its parents are.
  ShowWindow(host.window, SW_HIDE);
  std::unique_ptr<Win32View> view = Win32View::create(80, 60);
  ASSERT_NE(view, nullptr);
  PaintingClient client(*view);
  view->setClient(&client);
  view->requestWake();  // as the engine asks for its first frame
  SetParent(view->window(), host.window);
  MoveWindow(view->window(), 0, 0, 80, 60, TRUE);
  pumpQueued();
  // The frame is painted although nobody sees it: present takes it and then returns at its
  // visibility check, before blit can count.
  EXPECT_EQ(client.frames, 1);
  EXPECT_EQ(view->blits(), 0) << "nothing is drawn to a hidden window";

  // Shown, the system asks for a paint: the last frame is drawn, not painted anew.
  ShowWindow(host.window, SW_SHOW);
  // This stops at the first blit. The pumpQueued after it handles what is left in the queue, so a
  // surplus drawing would show as a count of 2.
  pumpUntil([&] { return view->blits() > 0; });
  pumpQueued();
  EXPECT_EQ(client.frames, 1);
  EXPECT_EQ(view->blits(), 1);
  HDC dc = GetDC(view->window());
  EXPECT_EQ(GetPixel(dc, 70, 50), RGB(0x20, 0x40, 0xA0));

  // A resize asks for a paint too; the frame the engine draws for it is the only drawing.
  MoveWindow(view->window(), 0, 0, 100, 70, TRUE);
  pumpUntil([&] { return client.frames > 1; });
  pumpQueued();
  EXPECT_EQ(client.frames, 2);
  // present validates the area it drew, which leaves the paint the resize asked for with nothing
  // to do. Without that the count would be 3.
  EXPECT_EQ(view->blits(), 2);
  GdiFlush();
  // (95, 65) lies outside the earlier 80 x 60, so this colour can only come from the frame painted
  // for 100 x 70.
  EXPECT_EQ(GetPixel(dc, 95, 65), RGB(0x20, 0x40, 0xA0));
  ReleaseDC(view->window(), dc);
}

TEST(Win32View, TheHostLoopRunsTheEngineOnWakesAndDeadlines) {
  std::unique_ptr<Win32View> view = Win32View::create(10, 10);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  client.answers = {Duration::zero(), Duration(std::chrono::milliseconds(20)), std::nullopt};
  view->setClient(&client);

  view->requestWake();
  view->requestWake();  // one wake is enough for both
  EXPECT_EQ(client.turns, 0) << "never from inside requestWake";
  pumpQueued();
  // Turn 1 had more work ready at once (wake again), turn 2 asked to be called in 20 ms.
  EXPECT_EQ(client.turns, 2);
  // pumpQueued returned with the 20 ms still running, so the third turn has to be waited for.
  pumpUntil([&] { return client.turns >= 3; });
  EXPECT_EQ(client.turns, 3) << "the deadline's timer ran the loop again";
  pumpQueued();
  EXPECT_EQ(client.turns, 3) << "idle until the next wake";
}

TEST(Win32View, InputMessagesReachTheEngine) {
  HostWindow host;
  std::unique_ptr<Win32View> view = Win32View::create(100, 100);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  view->setClient(&client);
  HWND w = view->window();
  SetParent(w, host.window);

  // Sent to a window of the same thread, a message runs the window procedure directly: the events
  // are recorded when the call returns.
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(13, 35));
  // Two messages make three events, because the first sight of the mouse adds its pointer before
  // the press.
  ASSERT_EQ(client.pointers.size(), 3u);
  EXPECT_EQ(client.pointers[0].phase, PointerPhase::add);
  EXPECT_EQ(client.pointers[1].phase, PointerPhase::down);
  EXPECT_EQ(client.pointers[1].position, Offset(12, 34));
  EXPECT_EQ(client.pointers[2].phase, PointerPhase::up);

  // The characters a key press produced are queued behind it; they travel with its event.
  pumpQueued();
  // Posted before the key message is sent, so the character already waits in the queue when the
  // view handles the key. The pump before it clears out anything else that was queued.
  PostMessageW(w, WM_CHAR, L'q', 0);
  SendMessageW(w, WM_KEYDOWN, 'Q', 0);
  pumpQueued();
  // A character left in the queue would have been delivered by the pump above and made this count
  // larger than 1.
  ASSERT_EQ(client.keys.size(), 1u) << "the character was not delivered a second time";
  EXPECT_EQ(client.keys[0].character, "q");
  EXPECT_EQ(client.keys[0].phase, KeyPhase::down);

  // A character with no key before it (an input method) arrives as a press and a release.
  SendMessageW(w, WM_CHAR, 0x00E9, 0);
  ASSERT_EQ(client.keys.size(), 3u);
  // U+00E9 is one UTF-16 unit and two bytes in UTF-8, C3 A9. The event carries the UTF-8 form.
  EXPECT_EQ(client.keys[1].character, "\xC3\xA9");
  EXPECT_EQ(client.keys[2].phase, KeyPhase::up);
}

POINTER_INFO touchAt(POINT screen) {
  POINTER_INFO info{};
  info.pointerType = PT_TOUCH;
  info.pointerFlags = POINTER_FLAG_INCONTACT | POINTER_FLAG_DOWN;
  info.ptPixelLocation = screen;
  return info;
}
// A plain function pointer cannot carry captured state, so the contact to report lies here and is
// set before each message is sent.
POINTER_INFO currentTouch;
// Answers in place of the system, which knows of no contact behind a message the test made up.
// Every id gets the same contact, with the id that was asked for filled in.
BOOL WINAPI currentTouchInfo(UINT32 id, POINTER_INFO* info) {
  *info = currentTouch;
  info->pointerId = id;
  return TRUE;
}

TEST(Win32View, EachFingerIsATouchPointerOfItsOwnAtItsPlaceInTheView) {
  HostWindow host;
  std::unique_ptr<Win32View> view = Win32View::create(100, 100);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  view->setClient(&client);
  view->setPointerQueries(PointerQueries{currentTouchInfo, nullptr, nullptr});
  SetParent(view->window(), host.window);
  MoveWindow(view->window(), 0, 0, 100, 100, TRUE);
  POINT origin{0, 0};
  ClientToScreen(view->window(), &origin);
  struct Step {
    UINT message;
    UINT32 systemId;
    POINTER_FLAGS flags;
    POINT at;  // in the view
    PointerPhase phase;
  };
  constexpr POINTER_FLAGS contact = POINTER_FLAG_INCONTACT | POINTER_FLAG_INRANGE;
  // Fingers 9 and 4 overlap on purpose: 4 comes down and is cancelled while 9 is still held. State
  // shared between contacts would mix up their phases or places.
  const Step steps[] = {
      {WM_POINTERDOWN, 9, contact | POINTER_FLAG_DOWN, {25, 30}, PointerPhase::down},
      {WM_POINTERDOWN, 4, contact | POINTER_FLAG_DOWN, {70, 80}, PointerPhase::down},
      {WM_POINTERUPDATE, 9, contact | POINTER_FLAG_UPDATE, {27, 31}, PointerPhase::move},
      {WM_POINTERUP, 4, POINTER_FLAG_UP | POINTER_FLAG_CANCELED, {70, 80}, PointerPhase::cancel},
      {WM_POINTERUP, 9, POINTER_FLAG_UP, {27, 31}, PointerPhase::up},
  };
  for (const Step& s : steps) {
    // Contacts are reported in screen pixels. With the view's corner at (44, 63), the step at (25,
    // 30) is sent as (69, 93) and must come back as (25, 30).
    currentTouch = touchAt(POINT{origin.x + s.at.x, origin.y + s.at.y});
    currentTouch.pointerFlags = s.flags;
    EXPECT_EQ(SendMessageW(view->window(), s.message, MAKEWPARAM(s.systemId, 0), 0), 0) << "consumed";
  }
  // One event for each message: unlike the mouse, a touch brings no separate add event here.
  ASSERT_EQ(client.pointers.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const PointerEvent& e = client.pointers[i];
    EXPECT_EQ(e.kind, PointerDeviceKind::touch);
    EXPECT_EQ(e.phase, steps[i].phase);
    EXPECT_EQ(e.pointerId, int64_t(steps[i].systemId) + 1) << "each contact its own id, never the mouse's 0";
    EXPECT_EQ(e.position, Offset(steps[i].at.x, steps[i].at.y));
  }
}

// A top-level window that offers its messages to the view before handling them, as the host's
// engine window does.
class OfferingHost {
 public:
  explicit OfferingHost(Win32View* view) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OfferingHost::proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ViewTestOfferingHost";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"ViewTestOfferingHost", L"offering host", WS_OVERLAPPEDWINDOW, 60, 60, 300, 200,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Set only after the window exists. Messages sent while it is being created find null there
    // and go straight to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    SetParent(view->window(), window);
    MoveWindow(view->window(), 0, 0, 200, 100, TRUE);
  }
  ~OfferingHost() { DestroyWindow(window); }
  HWND window;

 private:
  static LRESULT CALLBACK proc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
    if (auto* view = reinterpret_cast<Win32View*>(GetWindowLongPtrW(w, GWLP_USERDATA))) {
      LRESULT result = 0;
      // A message the view claims ends here with the view's result; anything else goes on to the
      // default handling, which minimising and restoring depend on.
      if (view->handleTopLevelMessage(w, message, wparam, lparam, &result)) return result;
    }
    return DefWindowProcW(w, message, wparam, lparam);
  }
};

class StateLog final : public AppLifecycleObserver {
 public:
  void didChangeAppLifecycleState(AppLifecycleState s) override { seen.push_back(s); }
  std::vector<AppLifecycleState> seen;
};

TEST(Win32View, MinimisingAndRestoringPassThroughTheStatesBetween) {
  using S = AppLifecycleState;
  std::unique_ptr<Win32View> view = Win32View::create(200, 100);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  view->setClient(&client);
  // Declared after the view and so destroyed first: the messages of its destruction are still
  // offered to a living view.
  OfferingHost host(view.get());
  ShowWindow(host.window, SW_SHOWNORMAL);
  SetForegroundWindow(host.window);
  pumpQueued();
  StateLog log;
  // Added once the app is resumed, so the log holds only what the steps below cause. The state a
  // step starts from is not in it.
  client.lifecycle.addObserver(log);
  ASSERT_EQ(client.lifecycle.state(), S::resumed);

  SendMessageW(host.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  pumpUntil([&] { return client.lifecycle.state() == S::paused; });
  EXPECT_TRUE(IsIconic(host.window));
  EXPECT_EQ(log.seen, (std::vector<S>{S::inactive, S::hidden, S::paused}));

  log.seen.clear();
  SendMessageW(host.window, WM_SYSCOMMAND, SC_RESTORE, 0);
  pumpUntil([&] { return client.lifecycle.state() == S::resumed; });
  EXPECT_FALSE(IsIconic(host.window)) << "the host's own handling of the size still ran";
  EXPECT_EQ(log.seen, (std::vector<S>{S::hidden, S::inactive, S::resumed}));

  // Another window taking the activation leaves the app shown but inactive.
  log.seen.clear();
  // Only the message is sent and the window stays visible, so the state stops at inactive and does
  // not go on to hidden.
  SendMessageW(host.window, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(log.seen, (std::vector<S>{S::inactive}));
  // log is destroyed before client, so it is taken out of the lifecycle while both exist.
  client.lifecycle.removeObserver(log);
}

// Sets the apps' light/dark setting for one test and puts back what was there (or nothing).
class AppsThemeSetting {
 public:
  AppsThemeSetting() {
    DWORD size = sizeof(saved_);
    // False when there is no such DWORD value; the destructor then removes what the test wrote
    // instead of writing one back.
    had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &saved_, &size) == ERROR_SUCCESS;
  }
  ~AppsThemeSetting() {
    if (had_) {
      set(saved_);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    }
  }
  static bool set(DWORD useLight) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &useLight, sizeof(useLight)) == ERROR_SUCCESS;
  }

 private:
  static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  static constexpr const wchar_t* kValue = L"AppsUseLightTheme";
  DWORD saved_ = 0;
  bool had_ = false;
};

// What the system sends every top-level window when the user switches light or dark mode for
// apps (Wine never does). Sent to the test's own window only: a broadcast would reach the
// windows of tests running beside this one.
void sendColorSetChange(HWND topLevel) {
  SendMessageW(topLevel, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
}

TEST(Win32View, FollowsTheAppsLightOrDarkSettingWhileRunning) {
  // Declared first: it saves the setting before the test's first write and restores it last, after
  // the view and host are gone, also when an ASSERT leaves early.
  AppsThemeSetting restore;
  ASSERT_TRUE(AppsThemeSetting::set(1));
  std::unique_ptr<Win32View> view = Win32View::create(200, 100);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  view->setClient(&client);
  OfferingHost host(view.get());
  pumpQueued();
  EXPECT_EQ(view->metrics().platformBrightness, Brightness::light);

  struct Step {
    DWORD useLight;
    Brightness expected;
  };
  // Dark comes first because the view starts in light. In the other order the first step would
  // change nothing and no report would come.
  for (const Step& step : {Step{0, Brightness::dark}, Step{1, Brightness::light}}) {
    SCOPED_TRACE(int(step.useLight));
    ASSERT_TRUE(AppsThemeSetting::set(step.useLight));
    client.metrics.clear();
    sendColorSetChange(host.window);
    pumpQueued();
    ASSERT_EQ(client.metrics.size(), 1u) << "one report per change";
    EXPECT_EQ(client.metrics.back().platformBrightness, step.expected);
    EXPECT_EQ(view->metrics().platformBrightness, step.expected);
  }

  // A setting change that leaves the mode as it was is not reported.
  client.metrics.clear();
  // The setting is still 1 from the last step and the view is already light.
  sendColorSetChange(host.window);
  pumpQueued();
  EXPECT_TRUE(client.metrics.empty());
}

TEST(Win32View, ShowsTheCursorTheEngineAsksForOverItsClientArea) {
  std::unique_ptr<Win32View> view = Win32View::create(200, 100);
  ASSERT_NE(view, nullptr);
  HostWindow host;
  SetParent(view->window(), host.window);
  struct Case {
    MouseCursor shape;
    const wchar_t* system;  // null: no cursor
  };
  const Case cases[] = {
      {MouseCursor::click, IDC_HAND},  {MouseCursor::text, IDC_IBEAM}, {MouseCursor::forbidden, IDC_NO},
      {MouseCursor::basic, IDC_ARROW}, {MouseCursor::none, nullptr},   {MouseCursor::defer, IDC_ARROW},
  };
  for (const Case& c : cases) {
    view->setMouseCursor(c.shape);
    // Puts up a cursor that no case expects, so neither a view that does nothing nor the previous
    // case's result can pass.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const LRESULT handled =
        SendMessageW(view->window(), WM_SETCURSOR, WPARAM(view->window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(handled) << int(c.shape);
    // The system's own cursors are shared, so loading one again gives the same handle and
    // comparing handles is enough.
    EXPECT_EQ(GetCursor(), c.system ? LoadCursorW(nullptr, c.system) : nullptr) << int(c.shape);
  }
}

void putTextOnTheClipboard(const wchar_t* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Clears what the round before left there; for a null text this is all that happens, and the
  // clipboard stays empty.
  EmptyClipboard();
  if (text) {
    // Counts the terminator, which CF_UNICODETEXT needs: "copied" takes 7 units, 14 bytes.
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    // Once it is set, the memory belongs to the system, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

TEST(Win32View, AnswersTheClipboardQueryAfterTheInputAlreadyQueued) {
  std::unique_ptr<Win32View> view = Win32View::create(200, 100);
  ASSERT_NE(view, nullptr);
  RecordingClient client;
  view->setClient(&client);
  HostWindow host;
  SetParent(view->window(), host.window);
  MoveWindow(view->window(), 0, 0, 200, 100, TRUE);
  pumpQueued();
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "empty");
    putTextOnTheClipboard(text ? L"copied" : nullptr);
    client.pointers.clear();
    std::optional<ClipboardAnswer> answer;
    size_t pointersBeforeAnswer = 0;
    ASSERT_TRUE(view->queryClipboardHasText([&](ClipboardAnswer a) {
      answer = a;
      // Counted inside the callback: events that arrive after the answer would otherwise be
      // counted as well.
      pointersBeforeAnswer = client.pointers.size();
    }));
    EXPECT_FALSE(answer) << "never inside the call";
    // Posted after the query was made and still has to reach the client before the answer does.
    PostMessageW(view->window(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 30));
    pumpUntil([&] { return answer.has_value(); });
    EXPECT_EQ(answer, text ? ClipboardAnswer::hasText : ClipboardAnswer::noText);
    EXPECT_GE(pointersBeforeAnswer, 1u);
  }
}

}  // namespace win32_view_test
}  // namespace ve::win32
