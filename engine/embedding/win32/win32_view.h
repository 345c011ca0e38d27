#pragma once
// The Windows platform view: a child window that presents the engine's pixel buffer with GDI
// and turns mouse, pointer, touch and keyboard messages into the engine's events.
//
// The engine's loop runs inside the host's message loop: requestWake() posts a message to the
// view's window, and after each turn of the loop a timer is set for the next deadline. Nothing
// here blocks or runs on another thread, and an idle view wakes the thread for nothing.
//
// Frames: the buffer's memory is kept with spare capacity and never cleared (the engine paints
// all of a resized frame). A frame is drawn once: straight away while the window is shown,
// which also settles any paint the system had pending for that part; by the system's paint
// when the window is shown later. A paint the system asks for after a resize, before the
// engine has drawn the new size, has the engine draw it first.
//
// The platform: the view follows the top-level window's activation and minimising (offered by
// the host, see handleTopLevelMessage) and reports the lifecycle state they make: minimised is
// paused, otherwise active is resumed and inactive is inactive. It shows the cursor the engine
// asks for over its client area, and answers clipboard queries from a timer message, which the
// system delivers only once no input or posted message is waiting: input already queued is
// handled before the answer.
//
// DPI: the ratio comes from the monitor's DPI when the view is placed in a top-level window, and
// afterwards from the DPI that window's WM_DPICHANGED announces. The host moves its window to
// the rectangle the message suggests; the view's resize then reaches the client once, with the
// new size and ratio together.
//
// Assistive technology: a UI Automation client's first request for the view's root
// (WM_GETOBJECT) makes the view's automation provider (uia_provider.h), which turns the engine's
// semantics tree on; until then nothing of it is built.
//
// The window is created as a child of the message-only window, so it exists before the host
// has a place for it; the host re-parents it (SetParent) and sizes it to its client area.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/embedding/frame_memory.h"
#include "engine/embedding/platform_view.h"
#include "engine/embedding/view_frame.h"
#include "engine/embedding/win32/win32_input.h"

namespace ve::win32 {

namespace uia {
class EventSink;
class Provider;
}  // namespace uia

class Win32View final : public PlatformView {
 public:
  // Null when the window cannot be created.
  [[nodiscard]] static std::unique_ptr<Win32View> create(int width, int height);
  ~Win32View() override;
  Win32View(const Win32View&) = delete;
  Win32View& operator=(const Win32View&) = delete;

  ViewMetrics metrics() const override { return metrics_; }
  PixelBuffer& buffer() override { return frame_.buffer(); }
  void present(const Rect& dirty) override;
  void requestWake() override;
  void* nativeWindow() const override { return window_; }
  HWND window() const { return window_; }

  void setMouseCursor(MouseCursor cursor) override;
  bool queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;

  // A message of the host's top-level window, seen before the host handles it. The view takes
  // what it needs to follow the system (DPI, light or dark mode, text size, activation,
  // minimising) and consumes nothing: returns true only for a message the top-level window
  // must not handle itself.
  bool handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  // The automation provider a client's WM_GETOBJECT is answered from, made on the first call
  // (and again when the engine's tree it served has gone); null while there is no engine
  // with a tree or no window.
  uia::Provider* automation();
  // Replaces where the automation provider's events go (tests); null: the system.
  void setAutomationEventSink(std::shared_ptr<uia::EventSink> sink);

  // Replaces the system calls behind touch and pointer messages (tests).
  void setPointerQueries(const PointerQueries& queries) { pointerQueries_ = queries; }
  // How many times the frame, or part of it, was drawn to the window (tests).
  int blits() const { return blits_; }

  static constexpr UINT kWakeMessage = WM_USER + 1;
  static constexpr UINT kMetricsMessage = WM_USER + 2;

 private:
  explicit Win32View(HWND window);
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void runLoop();
  void blit(HDC dc, const RECT& area);
  void updateSize();
  // The metrics the system decides, all but the size: the settings, read afresh, and the DPI
  // the view holds.
  ViewMetrics systemMetrics() const;
  void followSystemSettings();
  void followDpiChange(UINT dpi);
  // Tells the client the metrics, once for everything that changed together.
  void reportMetrics();
  // Keeps the system telling the view when the mouse leaves, while the mouse moves over it.
  void followMouse(UINT message);
  void mouseRested();
  void deliver(const std::vector<PointerEvent>& events);
  void followLifecycle();
  void answerClipboardQueries();
  void deliverKey(UINT message, WPARAM wparam, LPARAM lparam);
  POINT clientOrigin() const;

  HWND window_;
  ViewMetrics metrics_;
  // The DPI the view draws for: the monitor's when the view is placed in a top-level window,
  // then whatever WM_DPICHANGED announces.
  UINT dpi_ = 96;
  HWND placedIn_ = nullptr;    // the top-level window the DPI was read for
  bool reportPending_ = false;  // metrics changed that the client has not been told yet
  FrameMemory memory_;
  ViewFrame frame_;
  int clientWidth_ = -1;
  int clientHeight_ = -1;
  MouseInput mouse_;
  PointerQueries pointerQueries_ = systemPointerQueries();
  bool wakePosted_ = false;
  bool leaveTracked_ = false;  // TrackMouseEvent(TME_LEAVE) in force
  int blits_ = 0;
  bool inLoop_ = false;
  HCURSOR cursor_ = LoadCursorW(nullptr, IDC_ARROW);  // null hides it
  bool active_ = true;  // the top-level window is active (until it says otherwise)
  bool minimized_ = false;
  AppLifecycleState lifecycle_ = AppLifecycleState::resumed;
  std::vector<std::function<void(ClipboardAnswer)>> clipboardQueries_;
  std::shared_ptr<uia::EventSink> automationSink_;
  std::unique_ptr<uia::Provider> automation_;
};

}  // namespace ve::win32
