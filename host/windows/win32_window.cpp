/*
 * Wraps one top-level Win32 window in an object. Open creates the native window hidden and passes
 * the object along as the creation parameter; StaticWindowProc stores that pointer in the window
 * at WM_NCCREATE and hands later messages to the virtual HandleMessage, where a subclass can step
 * in first. Dispose and WM_DESTROY share the teardown, so the handle is cleared on both paths. A
 * count of objects, shared by the process, decides when the window class is unregistered.
 */
#include "host/windows/win32_window.h"

#include <cstdio>

#include "host/windows/host_calls.h"

namespace {

constexpr wchar_t kWindowClassName[] = L"VORNA_SUITE_HOST_WINDOW";
constexpr int kIconResource = 101;
constexpr double kBaseDpi = 96.0;
constexpr DWORD kUseImmersiveDarkMode = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE

// Registers the host's window class on demand and unregisters it when the last window object
// is gone. One for the process, never freed.
class HostWindowClass {
 public:
  static HostWindowClass& Get() {
    static HostWindowClass* instance = new HostWindowClass();
    return *instance;
  }

  void EnsureRegistered() {
    if (registered) return;
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Win32Window::StaticWindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(kIconResource));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kWindowClassName;
    // A failure shows when the window cannot be created.
    RegisterClassW(&wc);
    registered = true;
  }

  void Unregister() {
    // Fails while a window of the class still exists; the next Open registers anew all the same.
    UnregisterClassW(kWindowClassName, nullptr);
    registered = false;
  }

 private:
  bool registered = false;
};

}  // namespace

int Win32Window::liveWindowCount = 0;

Win32Window::Win32Window() { ++liveWindowCount; }

// The count drops first so that Dispose sees zero for the last object and unregisters the class.
Win32Window::~Win32Window() {
  --liveWindowCount;
  Dispose();
}

const wchar_t* Win32Window::ClassName() { return kWindowClassName; }

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size) {
  Dispose();
  HostWindowClass::Get().EnsureRegistered();

  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  const UINT dpi = engineCalls().monitorDpi(monitor);
  const double scale = dpi / kBaseDpi;
  // The cast drops the fraction: at 120 DPI the scale is 1.25, so an origin of 10 gives 12.5 and
  // lands at 12, while a width of 1280 gives 1600.
  auto scaled = [scale](int value) { return static_cast<int>(value * scale); };

  // Without WS_VISIBLE the window starts hidden. The last argument comes back in WM_NCCREATE, so
  // nativeWindow is already set when this call returns.
  HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x),
                                scaled(origin.y), scaled(size.width), scaled(size.height), nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
  if (!window) {
    // Said here, as the engine says its own failures: a host that exits with 1 and no line
    // leaves the user nothing to go on.
    std::fprintf(stderr, "window: the window could not be created (error %lu)\n", GetLastError());
    std::fflush(stderr);
    return false;
  }
  ApplyTitleBarTheme(window);
  // False leaves the hidden window in place; the next Open, Dispose or the destructor removes it.
  return CreateContent();
}

void Win32Window::MakeVisible() { ShowWindow(nativeWindow, SW_SHOWNORMAL); }

// The content goes first, while a live parent window still exists. DestroyWindow then runs
// DestroyContent a second time through WM_DESTROY. The class comes last, since Windows refuses to
// unregister one that still has a window.
void Win32Window::Dispose() {
  DestroyContent();
  if (nativeWindow) {
    DestroyWindow(nativeWindow);  // WM_DESTROY arrives while this runs
    nativeWindow = nullptr;
  }
  if (liveWindowCount == 0) HostWindowClass::Get().Unregister();
}

void Win32Window::AdoptContent(HWND content) {
  contentWindow = content;
  SetParent(content, nativeWindow);
  RECT client = ClientRect();
  MoveWindow(content, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
  SetFocus(contentWindow);
}

void Win32Window::SetPostQuitOnDestroy(bool flag) { quitOnDestroy = flag; }

RECT Win32Window::ClientRect() const {
  RECT client{};
  GetClientRect(nativeWindow, &client);
  return client;
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    // The pointer stays in the window until it is gone, so the object has to outlive it; the
    // destructor's Dispose ensures that.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    TryEnableNonClientDpiScaling(window);
    self->nativeWindow = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no object yet.
  if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared before the rest so that a later Dispose does not destroy the same window again
      // after the user closed it.
      nativeWindow = nullptr;
      DestroyContent();
      // Zero here means the last object is being destroyed. Its window still exists, so this
      // attempt fails; the one at the end of Dispose comes after the window is gone.
      if (liveWindowCount == 0) HostWindowClass::Get().Unregister();
      if (quitOnDestroy) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE: {
      RECT client = ClientRect();
      if (contentWindow) {
        MoveWindow(contentWindow, client.left, client.top, client.right - client.left, client.bottom - client.top,
                   TRUE);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // DefWindowProcW is left out on purpose here: it would give the focus to the top-level
      // window itself.
      if (contentWindow) SetFocus(contentWindow);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::CreateContent() { return true; }

void Win32Window::DestroyContent() {}

void Win32Window::ApplyTitleBarTheme(HWND window) {
  DWORD light = 0;
  DWORD size = sizeof(light);
  LSTATUS status =
      systemCalls().regGetValue(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  // On failure light may still be 0, which would read as dark, so the title bar is left as it is.
  // On success 0 gives dark, and 1 or 7 gives light.
  if (status != ERROR_SUCCESS) return;
  BOOL dark = light == 0 ? TRUE : FALSE;
  systemCalls().dwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

void Win32Window::TryEnableNonClientDpiScaling(HWND window) {
  // Looked up at run time because older Windows versions lack the function. It takes effect when
  // called during WM_NCCREATE, which is where StaticWindowProc calls this.
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (!user32) return;
  using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) enable(window);
  FreeLibrary(user32);
}
