#pragma once
// The Windows platform view: a child window that presents the engine's pixel buffer with GDI
// and turns mouse, pointer, touch and keyboard messages into the engine's events.
//
// The engine's loop runs inside the host's message loop: requestWake() posts a message to the
// view's window, and after each turn of the loop a timer is set for the next deadline. Nothing
// here blocks or runs on another thread.
//
// The window is created as a child of the message-only window, so it exists before the host
// has a place for it; the host re-parents it (SetParent) and sizes it to its client area.
#include <windows.h>

#include <memory>

#include "engine/embedding/platform_view.h"
#include "engine/embedding/win32/win32_input.h"

namespace ve::win32 {

class Win32View final : public PlatformView {
 public:
  // Null when the window cannot be created.
  [[nodiscard]] static std::unique_ptr<Win32View> create(int width, int height);
  ~Win32View() override;
  Win32View(const Win32View&) = delete;
  Win32View& operator=(const Win32View&) = delete;

  ViewMetrics metrics() const override { return metrics_; }
  PixelBuffer& buffer() override { return buffer_; }
  void present(const Rect& dirty) override;
  void requestWake() override;
  void* nativeWindow() const override { return window_; }
  HWND window() const { return window_; }

  // A message of the host's top-level window, seen before the host handles it. The view takes
  // what it needs to follow the system (DPI, light or dark mode, text size) and consumes
  // nothing: returns true only for a message the top-level window must not handle itself.
  bool handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  // Replaces the system calls behind touch and pointer messages (tests).
  void setPointerQueries(const PointerQueries& queries) { pointerQueries_ = queries; }

  static constexpr UINT kWakeMessage = WM_USER + 1;

 private:
  explicit Win32View(HWND window);
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void runLoop();
  void blit(HDC dc, const RECT& area);
  void updateSize();
  void updateSystemMetrics(bool notify);
  void deliver(const std::vector<PointerEvent>& events);
  void deliverKey(UINT message, WPARAM wparam, LPARAM lparam);
  POINT clientOrigin() const;

  HWND window_;
  ViewMetrics metrics_;
  PixelBuffer buffer_;
  MouseInput mouse_;
  PointerQueries pointerQueries_ = systemPointerQueries();
  bool wakePosted_ = false;
  bool inLoop_ = false;
};

}  // namespace ve::win32
