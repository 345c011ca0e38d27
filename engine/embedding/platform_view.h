#pragma once
// The platform's side of a view: a native window (Win32, X11) or memory only (tests). It owns
// the physical pixel buffer the engine paints into and presents it; it reports its metrics and
// delivers input to its client, the engine; and it keeps the engine's event loop running by
// calling runDueWork() when the loop is due (see requestWake()).
//
// The buffer always holds the whole last frame, so a view re-presents it by itself when the
// platform lost what was on screen (an exposed window); the engine is not involved.
//
// Sizes and positions are physical pixels. Platform types stay inside the implementations;
// nativeWindow() hands an HWND out untyped on Windows (the X11 view has its own call for its
// window's id).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/duration.h"
#include "engine/base/geometry.h"
#include "engine/base/input_event.h"
#include "engine/base/view_metrics.h"
#include "engine/components/core/view_services.h"
#include "engine/components/lifecycle/app_lifecycle_state.h"
#include "engine/graphics/pixel_buffer.h"

namespace ve {

class AccessibilityBridge;

// Implemented by the engine. Every call comes on the UI thread.
class PlatformViewClient {
 public:
  // The view's metrics changed; when the size changed the buffer has been resized already.
  virtual void viewMetricsChanged(const ViewMetrics& metrics) = 0;
  virtual void viewPointerEvent(const PointerEvent& event) = 0;
  virtual void viewKeyEvent(const KeyEvent& event) = 0;
  // Where the window stands now (focused, minimised...). The view reports changes only; the
  // engine fills in the states between (see app_lifecycle_state.h).
  virtual void viewLifecycleChanged(AppLifecycleState) {}
  // Runs one turn of the engine's loop (due timers, microtasks, a requested frame). Returns
  // how long the platform may wait before calling again: zero when work is ready, none when
  // the loop is idle until new work arrives (which then calls requestWake()).
  virtual std::optional<Duration> runDueWork() = 0;
  // The content's tree for assistive technology (accessibility_bridge.h), for the platform's
  // accessibility layer to activate when a client first asks; null when there is none. It
  // lives as long as the client.
  virtual AccessibilityBridge* accessibility() { return nullptr; }

 protected:
  ~PlatformViewClient() = default;
};

class PlatformView {
 public:
  virtual ~PlatformView() = default;

  // The engine connects itself here; null disconnects. The client must outlive the connection.
  void setClient(PlatformViewClient* client) { client_ = client; }
  PlatformViewClient* client() const { return client_; }

  virtual ViewMetrics metrics() const = 0;
  // The buffer of metrics().physicalSize the engine paints into.
  virtual PixelBuffer& buffer() = 0;
  // Shows the buffer; only `dirty` (physical pixels) changed since the previous present.
  virtual void present(const Rect& dirty) = 0;
  // The loop has work due earlier than the platform was last told: arrange for runDueWork()
  // to be called soon from the platform's own loop (never from inside this call).
  virtual void requestWake() = 0;
  // The HWND on Windows; null elsewhere and for a view without a window.
  virtual void* nativeWindow() const { return nullptr; }
  // Shows `cursor` while the mouse is over the view.
  virtual void setMouseCursor(MouseCursor) {}
  // Asks the system clipboard whether it holds text and calls `answer` once, later, from the
  // platform's own event handling (never from inside this call, never blocking). A view that
  // has no clipboard returns false and keeps nothing. A view destroyed first drops the answer.
  virtual bool queryClipboardHasText(std::function<void(ClipboardAnswer)>) { return false; }

 private:
  PlatformViewClient* client_ = nullptr;
};

// The platform's window view of width x height physical pixels: the Win32 view on Windows,
// the X11 view on Linux. Null when it cannot be created. Each platform's view folder defines it.
std::unique_ptr<PlatformView> createNativePlatformView(int width, int height);

}  // namespace ve
