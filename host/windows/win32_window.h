#pragma once
// The host's top-level window: one object, one native window. It registers the window class on
// first use and unregisters it once no window object is left, places the window in 96-DPI units
// scaled to the monitor at its origin, keeps the title bar light or dark with the system's app
// mode, keeps one child window (the content) filling its client area and focused, and posts the
// quit message when it is destroyed if asked to.
//
// A subclass supplies the content: CreateContent() runs at the end of every successful Open()
// while the window is still hidden; DestroyContent() runs at the start of every Open(), from
// Dispose() and on WM_DESTROY, so it must be safe to call repeatedly and with nothing created.
// While the object is being destroyed only the base versions run.
#include <windows.h>

#include <string>

class Win32Window {
 public:
  struct Point {
    int x = 0;
    int y = 0;
  };
  struct Size {
    int width = 0;
    int height = 0;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the hidden native window (after removing one this object already had) and its
  // content. `origin` and `size` are in 96-DPI units; `size` is the whole window with its frame.
  // True when the window exists and the content was created.
  bool Open(const std::wstring& title, const Point& origin, const Size& size);
  void MakeVisible();
  // Removes the content and the native window.
  void Dispose();
  // Makes the child window `content` the content: re-parented, sized to the client area, focused.
  void AdoptContent(HWND content);
  void SetPostQuitOnDestroy(bool flag);
  RECT ClientRect() const;
  HWND GetHandle() const { return nativeWindow; }

  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Sets the title bar of `window` dark or light from the system's app mode.
  static void ApplyTitleBarTheme(HWND window);
  // Scales the non-client area with the DPI where the system offers it.
  static void TryEnableNonClientDpiScaling(HWND window);
  static int LiveWindowCount() { return liveWindowCount; }
  // The name under which the class is registered.
  static const wchar_t* ClassName();

 protected:
  // Handles what the window needs; a subclass passes every message it does not consume here.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool CreateContent();
  virtual void DestroyContent();

 private:
  static int liveWindowCount;

  bool quitOnDestroy = false;
  HWND nativeWindow = nullptr;
  HWND contentWindow = nullptr;
};
