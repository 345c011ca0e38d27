#pragma once
// The Linux platform view: an X11 window, created hidden (the host shows it once the first
// frame is ready), that presents the engine's pixel buffer and turns the window system's mouse,
// touch (XInput 2), keyboard and window-manager events into the engine's.
//
// The loop: the host calls pump(), which handles every event that has arrived and runs the
// engine's due work, then wait() with what pump() returned, which sleeps in one wait on the X
// connection and the session bus's connection until either has something or the engine's
// next deadline comes. Nothing polls.
//
// Frames: the buffer's memory is shared with the X server where it can be (see
// X11FramePresenter), kept with spare capacity and never cleared (the engine paints all of a
// resized frame). A frame goes to the window once, and only while the window is shown; what the
// window system asks to see again is answered from the last frame; the parts a resize exposes
// go up with the frame that the resize causes. A window larger than what the view can afford
// to draw (affordableFrameSize()) shows its frame in the top-left corner, black beyond. The
// window's size and whether it is shown come only from the server's own events: any client can
// send the view an event of any kind.
//
// The platform: the view reports the lifecycle state that focus and the window manager's
// iconifying make (iconic is paused, withdrawn after having been shown is hidden, otherwise
// focused is resumed and unfocused inactive); it shows the engine's cursor from the standard
// cursor font; and it asks the CLIPBOARD selection's owner for its TARGETS to tell whether the
// clipboard holds text. The reply is handled with the other events in pump(), never waited
// for; no owner means no text, a refusal or no reply within the timeout means failure. Its
// platform brightness is the desktop's colour-scheme preference, followed while it runs (see
// DesktopColorScheme).
//
// Assistive technology: while the desktop says it is enabled (AtspiStatus), the view's
// semantics tree is on the accessibility bus (AtspiBridge), named after the window's title;
// both connections are waited on in the same one wait and served in pump().
//
// The code is split by concern: x11_window.cpp makes the window, x11_view.cpp handles its events
// and runs the loop, x11_view_frames.cpp sends frames; keys and pointers are translated by pure
// functions (x11_keyboard.h, x11_pointer.h), the clipboard is asked in x11_clipboard.h, and what
// both platform views decide alike is in view_policy.h.
//
// Xlib stays out of this header: its macros (None, Bool, Status...) must not meet the engine's.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/embedding/platform_view.h"
#include "engine/embedding/view_frame.h"
#include "engine/embedding/linux/atspi/atspi_bridge.h"
#include "engine/embedding/linux/atspi/atspi_status.h"
#include "engine/embedding/linux/dbus/desktop_color_scheme.h"
#include "engine/embedding/linux/x11/termination_signals.h"
#include "engine/embedding/linux/x11/x11_keyboard.h"
#include "engine/embedding/linux/x11/x11_pointer.h"

struct _XDisplay;
union _XEvent;

namespace ve {

class X11Clipboard;
class X11FramePresenter;

class X11View final : public PlatformView {
 public:
  struct Options {
    bool shareMemory = true;  // false sends every frame through the connection (tests)
    int clipboardTimeoutMs = 1000;  // how long the clipboard's owner has to answer
    // The bus that tells the desktop's colour scheme; empty: the user's session bus (tests).
    std::string sessionBusAddress = {};
  };
  // A hidden window of width x height pixels (each clamped to what X allows). Null when there
  // is no X display.
  [[nodiscard]] static std::unique_ptr<X11View> create(int width, int height, Options options);
  [[nodiscard]] static std::unique_ptr<X11View> create(int width, int height) { return create(width, height, {}); }
  ~X11View() override;
  X11View(const X11View&) = delete;
  X11View& operator=(const X11View&) = delete;

  ViewMetrics metrics() const override { return metrics_; }
  PixelBuffer& buffer() override;
  void present(const Rect& dirty) override;
  void requestWake() override;
  void setMouseCursor(MouseCursor cursor) override;
  bool queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;

  _XDisplay* display() const { return display_; }
  unsigned long window() const { return window_; }
  // The window's title, UTF-8.
  void setTitle(const char* title);
  // Maps the window; its first expose shows the last frame.
  void show();

  // Handles every event that has arrived, then runs the engine's due work. Returns the
  // milliseconds the host may sleep (wait()) before calling again, -1 for "until an event".
  // Sets *quit when the window was asked to close (by the window manager, Alt+F4, SIGINT or
  // SIGTERM).
  int pump(bool* quit);
  // Sleeps until the X server sends something, `timeoutMs` pass (-1: no limit) or a wake was
  // requested.
  void wait(int timeoutMs);

  // A touch contact from XInput 2, at window coordinates; `phase` is down, move or up. Public
  // for tests, which cannot make the server's touch events. At most 20 contacts are followed: a
  // new one beyond them cancels the oldest, whose end never came.
  void handleTouch(PointerPhase phase, uint32_t touchId, double x, double y, unsigned long timeMs);

  // Whether frames go through memory shared with the server, and how many times a frame (or
  // part of one) went to the window (tests).
  bool sharesMemory() const;
  int uploads() const { return uploads_; }

  // Where the window's top-left pixel is on the screen: asked of the server once after each
  // report that the window may have moved, kept until the next.
  Offset screenOrigin();

 private:
  enum AtomIndex { wmProtocols, wmDeleteWindow, netWmPing, netWmName, utf8String, netWmPid, netWmWindowType,
              netWmWindowTypeNormal, wmState, netWmState, netWmStateHidden, clipboard, targets,
              clipboardProperty, text, textPlain, textPlainUtf8, atomCount };

  X11View(_XDisplay* display, unsigned long window, const std::array<unsigned long, atomCount>& atoms);
  // x11_view.cpp: the events and the loop.
  void handleEvent(_XEvent& event, bool* quit);
  void handleKey(_XEvent& event, bool* quit);
  void handleGeneric(_XEvent& event);
  void sendPointer(const PointerEvent& event);
  void releaseKeys(unsigned long timeMs);
  void followLifecycle();
  // Puts the tree on the accessibility bus or takes it off, as the desktop's status says.
  void followAccessibility();
  // x11_window.cpp: what the window manager wrote about the window.
  void readWindowState(unsigned long property);
  // x11_view_frames.cpp: frames to the window.
  void applyWindowSize(int width, int height);
  void expose(int x, int y, int w, int h);
  // Sends the exposed area and `dirty` (frame pixels) to the window in one go.
  void upload(int x0, int y0, int x1, int y1);
  void flushExposed();

  _XDisplay* display_;
  unsigned long window_;
  TerminationSignals signals_;
  std::array<unsigned long, atomCount> atoms_;
  std::unique_ptr<X11FramePresenter> presenter_;
  std::unique_ptr<X11Clipboard> clipboard_;
  std::unique_ptr<DesktopColorScheme> colorScheme_;
  std::unique_ptr<AtspiStatus> accessibilityStatus_;
  std::unique_ptr<AtspiBridge> atspi_;
  bool atspiUnreachable_ = false;  // the bus did not take us: tried again when the status changes
  std::string title_;
  int xinputOpcode_ = -1;
  ViewMetrics metrics_;
  ViewFrame frame_;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int pendingWidth_ = -1;  // a size the window took that the frame has not followed yet
  int pendingHeight_ = -1;
  bool viewable_ = false;       // exposed since it was last mapped
  bool originStale_ = true;     // the window may have moved since screenOrigin() asked
  Offset origin_;
  int exposedX0_ = 0, exposedY0_ = 0, exposedX1_ = 0, exposedY1_ = 0;  // window pixels, empty when x0 >= x1
  bool wakePending_ = false;
  int uploads_ = 0;
  X11Mouse mouse_;
  X11Keys keys_;
  X11Touches touches_;
  // Lifecycle: what the window system told about the window.
  bool focused_ = true;    // until told otherwise: the window is made to be used
  bool withdrawn_ = false;  // unmapped after having been mapped, not iconic
  bool iconicWmState_ = false;
  bool iconicNetState_ = false;
  AppLifecycleState lifecycle_ = AppLifecycleState::resumed;
  // Cursors made so far, by shape; the one the window shows.
  std::map<MouseCursor, unsigned long> cursors_;
};

}  // namespace ve
