#pragma once
// One view session: the event loop, the content a view shows, and the contract between them
// and a platform view. The engine runs the program's content in one; the component tester,
// app_snapshot and the benchmarks run theirs in the same type, so input and frames take the
// same path everywhere.
//
// The contract:
// - Frames: the loop's frame hook paints the content into the attached view's buffer and
//   presents what changed; after the first present of a newly attached view and after
//   forceRedraw() the whole view is presented. A next-frame callback runs once after a present.
// - Input: pointer and key events (physical pixels) reach the content, then the loop's
//   microtasks run, before the call returns and before any frame. With mouse-as-touch on, the
//   mouse reaches the content as touch (mouse_as_touch.h).
// - Metrics come from the attached view (logical = physical / device pixel ratio).
// - Lifecycle: the view's reports reach the content, which starts as resumed; ending the
//   session takes it to detached while everything still works.
// - The content's cursor and clipboard requests reach the attached view; a clipboard answer
//   that arrives after the session ended runs nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/mouse_as_touch.h"
#include "engine/embedding/platform_view.h"
#include "engine/embedding/view_content.h"
#include "engine/runtime/event_loop.h"

namespace ve {

class ViewSession final : private PlatformViewClient, private ViewServices {
 public:
  // A null clock means the system clock.
  explicit ViewSession(std::unique_ptr<Clock> clock = nullptr);
  // Ends the session (end()), then drops every pending callback with the loop.
  ~ViewSession();
  ViewSession(const ViewSession&) = delete;
  ViewSession& operator=(const ViewSession&) = delete;

  EventLoop& loop() { return *loop_; }

  // ---- Content -------------------------------------------------------------------------
  // Shows `content` from the next frame on (a frame is requested).
  void setContent(std::unique_ptr<ViewContent> content);
  ViewContent* content() const { return content_.get(); }
  // Takes the content to the detached lifecycle state, runs the microtasks, then drops the
  // content, unanswered clipboard queries and the next-frame callback, and lets go of the
  // view. Later calls do nothing.
  void end();

  // ---- The view ------------------------------------------------------------------------
  // Connects a view (null disconnects). The view must stay alive while attached.
  void attachView(PlatformView* view);
  PlatformView* view() const { return view_; }
  // The attached view's metrics, or defaults when no view is attached.
  ViewMetrics viewMetrics() const;
  // Physical pixels of the attached view for a logical position, and back.
  Offset toPhysical(Offset logical) const { return logical * viewMetrics().devicePixelRatio; }
  Offset toLogical(Offset physical) const { return physical / viewMetrics().devicePixelRatio; }
  // Mouse events reach the content as touch from now on (or as they are, when off).
  void setMouseAsTouch(bool on);

  // ---- Frames --------------------------------------------------------------------------
  // Draws a frame now, as the loop's frame hook does; true when it presented something.
  bool drawFrame();
  // Runs once, after the next frame has been presented. Replaces a callback not yet run.
  void setNextFrameCallback(std::function<void()> callback);
  // Draws and presents the whole view again in the next frame, even if nothing changed.
  void forceRedraw();
  // How many frames have been presented.
  int64_t presentedFrameCount() const { return presentedFrames_; }

  // ---- The platform's side -------------------------------------------------------------
  // The content's tree for assistive technology; the platform's accessibility layer turns it
  // on when a client first asks.
  AccessibilityBridge* accessibility() override { return accessibility_.get(); }
  // The lifecycle state the view last reported (resumed until it reports one).
  AppLifecycleState lifecycleState() const { return lifecycle_; }

 private:
  void viewMetricsChanged(const ViewMetrics& metrics) override;
  void viewPointerEvent(const PointerEvent& event) override;
  void viewKeyEvent(const KeyEvent& event) override;
  std::optional<Duration> runDueWork() override;
  void viewLifecycleChanged(AppLifecycleState state) override;
  void setMouseCursor(MouseCursor cursor) override;
  void queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;

  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<ViewContent> content_;
  // After the content: it lets go of the content's semantics before the content goes.
  std::unique_ptr<AccessibilityBridge> accessibility_;
  std::function<void()> nextFrameCallback_;
  PlatformView* view_ = nullptr;
  AppLifecycleState lifecycle_ = AppLifecycleState::resumed;
  MouseCursor cursor_ = MouseCursor::basic;
  std::optional<MouseAsTouch> mouseAsTouch_;
  // Clipboard answers on their way, by query: the view's callback holds only the number and a
  // weak reference, so an answer after the session ended runs none of the content's code.
  std::map<uint64_t, std::function<void(ClipboardAnswer)>> clipboardQueries_;
  uint64_t nextClipboardQuery_ = 1;
  std::shared_ptr<ViewSession*> self_ = std::make_shared<ViewSession*>(this);
  bool ended_ = false;
  bool fullRedrawPending_ = false;
  int64_t presentedFrames_ = 0;
};

}  // namespace ve
