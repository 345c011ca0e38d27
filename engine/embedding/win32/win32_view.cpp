#include "engine/embedding/win32/win32_view.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/embedding/win32/win32_system_settings.h"

namespace ve::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VornaEngineView";
constexpr UINT_PTR kLoopTimer = 1;
constexpr double kDefaultDpi = 96.0;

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
  updateSystemMetrics(false);
  updateSize();
}

Win32View::~Win32View() {
  if (!window_) return;
  // Messages sent while the window goes away find no view.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  KillTimer(window_, kLoopTimer);
  DestroyWindow(window_);
}

LRESULT CALLBACK Win32View::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* view = reinterpret_cast<Win32View*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!view) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // Destroyed with its parent before the view itself: the view keeps working without it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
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
    case WM_TIMER:
      if (wparam != kLoopTimer) break;
      KillTimer(window_, kLoopTimer);
      runLoop();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      if (dc) blit(dc, ps.rcPaint);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_SIZE:
      updateSize();
      return 0;
    case WM_DPICHANGED_AFTERPARENT:
      updateSystemMetrics(true);
      return 0;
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
      if (actions.trackLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        TrackMouseEvent(&track);
      }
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
    // Round up, so the loop does not wake a moment early and spin.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
    SetTimer(window_, kLoopTimer, UINT(std::clamp<int64_t>(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM)), nullptr);
  }
}

void Win32View::requestWake() {
  if (wakePosted_ || !window_) return;
  wakePosted_ = PostMessageW(window_, kWakeMessage, 0, 0) != 0;
}

void Win32View::present(const Rect& dirty) {
  if (!window_ || buffer_.isEmpty()) return;
  Rect r = dirty.intersect(Rect(0, 0, buffer_.width(), buffer_.height()));
  if (r.isEmpty()) return;
  RECT area{LONG(std::floor(r.left)), LONG(std::floor(r.top)), LONG(std::ceil(r.right)), LONG(std::ceil(r.bottom))};
  // Drawn at once rather than through WM_PAINT: the frame shows before the loop's next turn.
  // A hidden window draws nothing and gets a WM_PAINT for everything when it is shown.
  if (HDC dc = GetDC(window_)) {
    blit(dc, area);
    ReleaseDC(window_, dc);
  }
}

void Win32View::blit(HDC dc, const RECT& area) {
  RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, buffer_.width()),
         std::min<LONG>(area.bottom, buffer_.height())};
  if (r.left >= r.right || r.top >= r.bottom) return;
  const int rows = r.bottom - r.top;
  // The rows from r.top down as a top-down 32-bit DIB of the buffer's width. Premultiplied
  // ARGB of an opaque frame is the DIB's BGRX byte order as it is.
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = buffer_.width();
  bmi.bmiHeader.biHeight = -rows;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, r.left, r.top, DWORD(r.right - r.left), DWORD(rows), r.left, 0, 0, UINT(rows),
                    buffer_.row(r.top), &bmi, DIB_RGB_COLORS);
}

void Win32View::updateSize() {
  RECT area{};
  if (!window_ || !GetClientRect(window_, &area)) return;
  Size size(area.right - area.left, area.bottom - area.top);
  // The monitor may differ now that the host has placed the window.
  const double ratio = monitorDpi(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)) / kDefaultDpi;
  if (size == metrics_.physicalSize && ratio == metrics_.devicePixelRatio && !buffer_.isEmpty()) return;
  metrics_.devicePixelRatio = ratio;
  if (size != metrics_.physicalSize || buffer_.isEmpty()) {
    metrics_.physicalSize = size;
    buffer_.resize(int(size.width), int(size.height));
  }
  if (client()) client()->viewMetricsChanged(metrics_);
}

void Win32View::updateSystemMetrics(bool notify) {
  ViewMetrics before = metrics_;
  if (window_) metrics_.devicePixelRatio = monitorDpi(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)) / kDefaultDpi;
  metrics_.platformBrightness = appBrightness();
  metrics_.textScaleFactor = textScaleFactor();
  metrics_.disableAnimations = animationsDisabled();
  if (notify && metrics_ != before && client()) client()->viewMetricsChanged(metrics_);
}

bool Win32View::handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
  switch (message) {
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
    case WM_DWMCOLORIZATIONCOLORCHANGED:
    case WM_DPICHANGED:
      // The host still resizes the window and its title bar; the view only follows along.
      updateSystemMetrics(true);
      return false;
    default:
      return false;
  }
}

}  // namespace ve::win32
