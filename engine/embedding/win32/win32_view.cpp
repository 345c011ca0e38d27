#include "engine/embedding/win32/win32_view.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/view_policy.h"
#include "engine/embedding/win32/uia_provider.h"
#include "engine/embedding/win32/win32_system_settings.h"

namespace ve::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VornaEngineView";
constexpr UINT_PTR kLoopTimer = 1;
constexpr UINT_PTR kMouseRestTimer = 2;
constexpr UINT_PTR kClipboardTimer = 3;
// How long the mouse rests over the view before the view stops following it (see
// followMouse()).
constexpr UINT kMouseRestMs = 500;
constexpr double kUnscaledDpi = 96.0;

HINSTANCE thisModule() {
  // The engine library, not the executable: the class belongs to the code that defines it.
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

bool registerViewClass(WNDPROC proc) {
  WNDCLASSW existing;
  if (GetClassInfoW(thisModule(), kClassName, &existing)) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = thisModule();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  // No background brush: every pixel comes from the buffer. No CS_DBLCLKS: a second click is
  // a second down, the engine's gestures tell double taps apart themselves.
  return RegisterClassW(&wc) != 0;
}

int64_t messageTimeMicros() { return int64_t(GetMessageTime()) * 1000; }

}  // namespace

std::unique_ptr<Win32View> Win32View::create(int width, int height) {
  if (width <= 0 || height <= 0 || !registerViewClass(&Win32View::windowProc)) return nullptr;
  HWND window = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width, height,
                                HWND_MESSAGE, nullptr, thisModule(), nullptr);
  if (!window) return nullptr;
  std::unique_ptr<Win32View> view(new Win32View(window));
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
  return view;
}

Win32View::Win32View(HWND window) : window_(window) {
  updateSize();  // also reads the DPI where the view is placed for now
  metrics_ = systemMetrics();
}

Win32View::~Win32View() {
  if (!window_) return;
  // Messages sent while the window goes away find no view.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  automation_.reset();
  KillTimer(window_, kLoopTimer);
  KillTimer(window_, kMouseRestTimer);
  KillTimer(window_, kClipboardTimer);
  DestroyWindow(window_);
}

LRESULT CALLBACK Win32View::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* view = reinterpret_cast<Win32View*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!view) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // Destroyed with its parent before the view itself: the view keeps working without it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    view->automation_.reset();
    view->window_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return view->handleMessage(message, wparam, lparam);
}

LRESULT Win32View::handleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kWakeMessage:
      wakePosted_ = false;
      runLoop();
      return 0;
    case kMetricsMessage:
      // A DPI change that the host's move of the window did not resize the view for.
      if (reportPending_) reportMetrics();
      return 0;
    case WM_TIMER:
      if (wparam == kMouseRestTimer) {
        KillTimer(window_, kMouseRestTimer);
        mouseRested();
        return 0;
      }
      if (wparam == kClipboardTimer) {
        KillTimer(window_, kClipboardTimer);
        answerClipboardQueries();
        return 0;
      }
      if (wparam != kLoopTimer) break;
      KillTimer(window_, kLoopTimer);
      runLoop();
      return 0;
    case WM_GETOBJECT:
      // Only an automation client's request for the root is ours; other object ids (the older
      // accessibility interface's) get the system's answer.
      if (LONG(lparam) == uia::kRootObjectId) {
        if (uia::Provider* provider = automation()) {
          if (LRESULT answer = provider->answer(wparam, lparam)) return answer;
        }
      }
      break;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      // After a resize the system may ask before the engine has drawn the new size: it draws
      // now, once, and its present settles what it covers.
      if (!frame_.isDefined()) runLoop();
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      if (dc) {
        frame_.define();  // no content to draw it (yet): transparent black
        blit(dc, ps.rcPaint);
      }
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_SIZE:
      updateSize();
      return 0;
    case WM_SETCURSOR:
      // Over the client area the engine's cursor; over anything else the system's.
      if (LOWORD(lparam) != HTCLIENT) break;
      SetCursor(cursor_);
      return TRUE;
    case WM_MOUSEACTIVATE:
      // A click gives the view the keyboard focus, as for any control.
      if (GetFocus() != window_) SetFocus(window_);
      return MA_ACTIVATE;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED: {
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) ScreenToClient(window_, &at);
      MouseActions actions;
      std::vector<PointerEvent> events = mouse_.translate(
          message, wparam, at, uintptr_t(GetMessageExtraInfo()), messageTimeMicros(), &actions);
      followMouse(message);
      if (actions.capture) SetCapture(window_);
      if (actions.release && GetCapture() == window_) ReleaseCapture();
      deliver(events);
      return 0;
    }
    case WM_POINTERENTER: case WM_POINTERDOWN: case WM_POINTERUPDATE: case WM_POINTERUP:
    case WM_POINTERLEAVE: case WM_POINTERCAPTURECHANGED: case WM_TOUCH: {
      PointerTranslation t =
          translatePointerMessage(message, wparam, lparam, clientOrigin(), pointerQueries_, messageTimeMicros());
      if (!t.consumed) break;
      deliver(t.events);
      return 0;
    }
    case WM_KEYDOWN: case WM_KEYUP:
      deliverKey(message, wparam, lparam);
      return 0;
    case WM_SYSKEYDOWN: case WM_SYSKEYUP:
      // The engine sees them, and the system still gets Alt+F4, F10 and the window menu.
      deliverKey(message, wparam, lparam);
      break;
    case WM_CHAR:
      // Text that came without a key of ours before it (input methods, sent characters).
      if (PlatformViewClient* c = client()) {
        std::string text = printableUtf8(std::u16string(1, char16_t(wparam)));
        if (text.empty()) return 0;
        KeyEvent k;
        k.character = text;
        k.modifiers = modifierBits(currentModifierKeys());
        k.timeStampMicros = messageTimeMicros();
        c->viewKeyEvent(k);
        k.phase = KeyPhase::up;
        k.character.clear();
        c->viewKeyEvent(k);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void Win32View::followMouse(UINT message) {
  if (message == WM_MOUSELEAVE) {
    // The system ends the tracking with this message.
    leaveTracked_ = false;
    KillTimer(window_, kMouseRestTimer);
    return;
  }
  if (!mouse_.inside()) return;
  if (!leaveTracked_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    leaveTracked_ = TrackMouseEvent(&track) != FALSE;
  }
  // Wine finds out that the mouse left by looking at it several times a second, for as long
  // as the tracking lasts: a mouse resting over an idle view would keep the thread awake. So
  // the tracking ends while the mouse rests and starts again with its next move over the view.
  if (message == WM_MOUSEMOVE && leaveTracked_) SetTimer(window_, kMouseRestTimer, kMouseRestMs, nullptr);
}

void Win32View::mouseRested() {
  // Not while a button is held (the view has the mouse captured), nor once it has gone: its
  // leave is on the way.
  if (!leaveTracked_ || mouse_.buttons()) return;
  POINT cursor;
  if (!GetCursorPos(&cursor) || WindowFromPoint(cursor) != window_) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_CANCEL | TME_LEAVE, window_, 0};
  TrackMouseEvent(&track);
  leaveTracked_ = false;
}

void Win32View::deliver(const std::vector<PointerEvent>& events) {
  PlatformViewClient* c = client();
  if (!c) return;
  for (const PointerEvent& e : events) c->viewPointerEvent(e);
}

void Win32View::deliverKey(UINT message, WPARAM wparam, LPARAM lparam) {
  std::u16string characters;
  if (message == WM_KEYDOWN) {
    // TranslateMessage has already queued the characters of this key press (and only those:
    // the next key is translated when it is dispatched). They belong to this event.
    MSG m;
    while (PeekMessageW(&m, window_, WM_CHAR, WM_CHAR, PM_REMOVE)) characters += char16_t(m.wParam);
  }
  std::optional<KeyEvent> k =
      translateKeyMessage(message, wparam, lparam, currentModifierKeys(), characters, messageTimeMicros());
  if (k && client()) client()->viewKeyEvent(*k);
}

POINT Win32View::clientOrigin() const {
  POINT origin{0, 0};
  if (window_) ClientToScreen(window_, &origin);
  return origin;
}

void Win32View::runLoop() {
  PlatformViewClient* c = client();
  if (!c || !window_ || inLoop_) return;
  inLoop_ = true;
  std::optional<Duration> wait = c->runDueWork();
  inLoop_ = false;
  if (!window_) return;  // the next-frame action may have torn everything down
  if (!wait) {
    KillTimer(window_, kLoopTimer);
  } else if (wait->count() <= 0) {
    requestWake();
  } else {
    const int64_t ms = *sleepMilliseconds(wait);
    SetTimer(window_, kLoopTimer, UINT(std::clamp<int64_t>(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM)), nullptr);
  }
}

void Win32View::requestWake() {
  if (wakePosted_ || !window_) return;
  wakePosted_ = PostMessageW(window_, kWakeMessage, 0, 0) != 0;
}

void Win32View::updateSize() {
  RECT area{};
  if (!window_ || !GetClientRect(window_, &area)) return;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (HWND root = GetAncestor(window_, GA_ROOT); root != placedIn_) {
    // Placed in another window, maybe on another monitor. Only then is the monitor asked: Wine
    // keeps answering the DPI it started with, which would undo a change the system announced.
    placedIn_ = root;
    dpi_ = monitorDpi(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
  }
  const double ratio = dpi_ / kUnscaledDpi;
  const bool resized = width != clientWidth_ || height != clientHeight_;
  if (!resized && ratio == metrics_.devicePixelRatio && !reportPending_) return;
  metrics_.devicePixelRatio = ratio;
  if (resized) {
    clientWidth_ = width;
    clientHeight_ = height;
    resizeFrameForWindow(frame_, width, height,
                         [this](int w, int h) { return memory_.reserve(size_t(w) * size_t(h)); });
    metrics_.physicalSize = Size(frame_.width(), frame_.height());
  }
  reportMetrics();
}

ViewMetrics Win32View::systemMetrics() const {
  ViewMetrics m = metrics_;
  m.devicePixelRatio = dpi_ / kUnscaledDpi;
  m.platformBrightness = appBrightness();
  m.textScaleFactor = textScaleFactor();
  m.disableAnimations = animationsDisabled();
  return m;
}

void Win32View::followSystemSettings() {
  const ViewMetrics now = systemMetrics();
  if (now == metrics_ && !reportPending_) return;
  metrics_ = now;
  reportMetrics();
}

void Win32View::followDpiChange(UINT dpi) {
  if (dpi == 0 || dpi == dpi_) return;
  dpi_ = dpi;
  metrics_.devicePixelRatio = dpi_ / kUnscaledDpi;
  // The host moves the window to the suggested rectangle next, still inside this message: the
  // view's resize then reports the new size and ratio together. Should the size stay as it
  // was, the posted message reports the ratio alone.
  if (!reportPending_ && window_) PostMessageW(window_, kMetricsMessage, 0, 0);
  reportPending_ = true;
}

void Win32View::reportMetrics() {
  reportPending_ = false;
  if (client()) client()->viewMetricsChanged(metrics_);
}

uia::Provider* Win32View::automation() {
  AccessibilityBridge* bridge = client() ? client()->accessibility() : nullptr;
  if (!bridge || !window_) return nullptr;
  if (!automation_ || !automation_->connected() || automation_->bridge() != bridge) {
    automation_ = std::make_unique<uia::Provider>(
        window_, *bridge, [this] { return metrics_.devicePixelRatio; }, automationSink_);
  }
  return automation_.get();
}

void Win32View::setAutomationEventSink(std::shared_ptr<uia::EventSink> sink) {
  automationSink_ = sink;
  if (automation_) automation_->setEventSink(sink ? std::move(sink) : uia::systemEventSink());
}

void Win32View::setMouseCursor(MouseCursor cursor) {
  const wchar_t* shape = IDC_ARROW;
  switch (cursor) {
    case MouseCursor::defer:
    case MouseCursor::basic: shape = IDC_ARROW; break;
    case MouseCursor::click: shape = IDC_HAND; break;
    case MouseCursor::text: shape = IDC_IBEAM; break;
    case MouseCursor::forbidden: shape = IDC_NO; break;
    case MouseCursor::none: shape = nullptr; break;
  }
  // System cursors are shared: loading one again costs nothing and needs no release.
  cursor_ = shape ? LoadCursorW(nullptr, shape) : nullptr;
  // The system asks again (WM_SETCURSOR) only when the mouse moves: change it now if the mouse
  // is over the view.
  POINT at;
  if (window_ && GetCursorPos(&at) && WindowFromPoint(at) == window_) SetCursor(cursor_);
}

bool Win32View::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  if (!window_) return false;
  clipboardQueries_.push_back(std::move(answer));
  if (clipboardQueries_.size() == 1) SetTimer(window_, kClipboardTimer, USER_TIMER_MINIMUM, nullptr);
  return true;
}

void Win32View::answerClipboardQueries() {
  // Reading whether a format is there needs no OpenClipboard, so no other program holding the
  // clipboard open can make this wait. Failure is told apart from "no" by the last error.
  SetLastError(ERROR_SUCCESS);
  ClipboardAnswer answer = ClipboardAnswer::hasText;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    answer = GetLastError() == ERROR_SUCCESS ? ClipboardAnswer::noText : ClipboardAnswer::failed;
  }
  std::vector<std::function<void(ClipboardAnswer)>> waiting = std::move(clipboardQueries_);
  clipboardQueries_.clear();
  for (auto& f : waiting) f(answer);
}

void Win32View::followLifecycle() {
  const AppLifecycleState now = lifecycleOf({.minimized = minimized_, .focused = active_});
  if (now == lifecycle_) return;
  lifecycle_ = now;
  if (client()) client()->viewLifecycleChanged(now);
}

bool Win32View::handleTopLevelMessage(HWND, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
  switch (message) {
    // Observed only: the host's own handling of focus and size still runs.
    case WM_ACTIVATE:
      active_ = LOWORD(wparam) != WA_INACTIVE;
      followLifecycle();
      return false;
    case WM_ACTIVATEAPP:
      // Activation of the application comes with a WM_ACTIVATE of the window; its loss may not.
      if (!wparam) {
        active_ = false;
        followLifecycle();
      }
      return false;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) {
        minimized_ = true;
      } else if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
        minimized_ = false;
      }
      followLifecycle();
      return false;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      followSystemSettings();
      return false;
    case WM_DPICHANGED:
      // The new DPI comes with the message; the host moves the window to the suggested
      // rectangle. Asking the monitor instead may find the old DPI (Wine never changes it).
      followDpiChange(LOWORD(wparam));
      return false;
    default:
      return false;
  }
}

}  // namespace ve::win32
