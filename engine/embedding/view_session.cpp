/*
 * Joins an event loop, one content and at most one attached view. Input from the view goes to the
 * content and is followed by the loop's microtasks; frames go the other way, from the loop's frame
 * hook through drawFrame() to the view's present. Cursor, lifecycle state and a pending full
 * redraw are remembered here, so content or a view that arrives later is brought up to date. end()
 * tears the parts down in a fixed order, and the ended_ flag keeps new content, views and
 * next-frame callbacks out afterwards.
 */
#include "engine/embedding/view_session.h"

#include "engine/embedding/lifecycle_debug_log.h"
#include "engine/embedding/startup_trace.h"

namespace ve {

ViewSession::ViewSession(std::unique_ptr<Clock> clock)
    : loop_(std::make_unique<EventLoop>(std::move(clock))),
      accessibility_(std::make_unique<AccessibilityBridge>(*loop_)) {
  loop_->setFrameHook([this] { drawFrame(); });
  loop_->setWakeHook([this] {
    if (view_) view_->requestWake();
  });
}

ViewSession::~ViewSession() {
  end();
  // As the first member, the loop would otherwise be destroyed last; resetting it here drops its
  // pending callbacks while the other members still exist.
  loop_.reset();
}

void ViewSession::end() {
  if (ended_) return;
  // Set before any content code runs, so an end() called from the detached handler or its
  // microtasks returns at once.
  ended_ = true;
  // The content sees itself detached while everything still works.
  if (content_) {
    logLifecycleReport(AppLifecycleState::detached);
    content_->setLifecycleState(AppLifecycleState::detached);
    loop_->runMicrotasks();
  }
  // From here on the weak references held by clipboard answers no longer lock, so a late answer is
  // dropped.
  self_.reset();
  if (view_) view_->setClient(nullptr);
  view_ = nullptr;
  if (content_) content_->setViewServices(nullptr);
  accessibility_.reset();
  content_.reset();
  clipboardQueries_.clear();
  nextFrameCallback_ = nullptr;
}

void ViewSession::setContent(std::unique_ptr<ViewContent> content) {
  if (ended_) return;
  // The old content loses its services and the bridge lets go of it before the assignment below
  // destroys it.
  if (content_) content_->setViewServices(nullptr);
  accessibility_->setContent(nullptr);
  content_ = std::move(content);
  accessibility_->setContent(content_.get());
  if (content_) {
    content_->setLifecycleState(lifecycle_);
    content_->setViewServices(this);
  }
  if (content_ && view_) content_->setMetrics(view_->metrics());
  loop_->requestFrame();
}

ViewMetrics ViewSession::viewMetrics() const { return view_ ? view_->metrics() : ViewMetrics{}; }

void ViewSession::setMouseAsTouch(bool on) {
  if (!on) {
    mouseAsTouch_.reset();
  } else if (!mouseAsTouch_) {
    mouseAsTouch_.emplace();
  }
}

void ViewSession::attachView(PlatformView* view) {
  // After end() only null is accepted.
  if (view_ == view || (ended_ && view)) return;
  if (view_) view_->setClient(nullptr);
  view_ = view;
  if (!view_) return;
  view_->setClient(this);
  view_->setMouseCursor(cursor_);
  if (content_) content_->setMetrics(view_->metrics());
  // The content may report no change, yet a newly attached view has shown nothing of it, so the
  // whole view must be presented once.
  fullRedrawPending_ = true;
  loop_->requestFrame();
}

bool ViewSession::drawFrame() {
  // Returning here leaves fullRedrawPending_ set, so a redraw forced without a view waits for one.
  if (!view_) return false;
  PixelBuffer& target = view_->buffer();
  Rect dirty;
  bool changed = content_ && content_->paint(target, &dirty);
  if (fullRedrawPending_) {
    fullRedrawPending_ = false;
    dirty = Rect(0, 0, target.width(), target.height());
    changed = true;
  }
  if (!changed) return false;
  view_->present(dirty);
  ++presentedFrames_;
  if (presentedFrames_ == 1) traceStartup("first frame presented");
  if (nextFrameCallback_) {
    // Emptied before the call, so the callback can set a successor for the next frame without it
    // being cleared.
    std::function<void()> callback = std::move(nextFrameCallback_);
    nextFrameCallback_ = nullptr;
    callback();
  }
  return true;
}

void ViewSession::setNextFrameCallback(std::function<void()> callback) {
  if (!ended_) nextFrameCallback_ = std::move(callback);
}

void ViewSession::forceRedraw() {
  fullRedrawPending_ = true;
  loop_->requestFrame();
}

void ViewSession::viewMetricsChanged(const ViewMetrics& metrics) {
  if (content_) content_->setMetrics(metrics);
  loop_->requestFrame();
}

void ViewSession::viewPointerEvent(const PointerEvent& event) {
  if (content_) {
    if (mouseAsTouch_) {
      for (const PointerEvent& e : mouseAsTouch_->convert(event)) content_->handlePointer(e);
    } else {
      content_->handlePointer(event);
    }
  }
  loop_->runMicrotasks();
}

void ViewSession::viewKeyEvent(const KeyEvent& event) {
  if (content_) content_->handleKey(event);
  loop_->runMicrotasks();
}

void ViewSession::viewLifecycleChanged(AppLifecycleState state) {
  logLifecycleReport(state);
  lifecycle_ = state;
  if (content_) content_->setLifecycleState(state);
  loop_->runMicrotasks();
}

void ViewSession::setMouseCursor(MouseCursor cursor) {
  cursor_ = cursor;
  if (view_) view_->setMouseCursor(cursor);
}

void ViewSession::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  const uint64_t id = nextClipboardQuery_++;
  clipboardQueries_.emplace(id, std::move(answer));
  auto deliver = [weak = std::weak_ptr<ViewSession*>(self_), id](ClipboardAnswer a) {
    std::shared_ptr<ViewSession*> session = weak.lock();
    if (!session) return;
    auto& queries = (*session)->clipboardQueries_;
    auto it = queries.find(id);
    if (it == queries.end()) return;
    std::function<void(ClipboardAnswer)> f = std::move(it->second);
    // Erased before the call: a second answer for the same id finds nothing, and the answer may
    // start new queries or end the session.
    queries.erase(it);
    f(a);
  };
  if (view_ && view_->queryClipboardHasText(deliver)) return;
  // No view, or one without a clipboard: a failure, answered from the loop like any answer.
  loop_->post([deliver] { deliver(ClipboardAnswer::failed); });
}

std::optional<Duration> ViewSession::runDueWork() {
  // The turn runs first so that the returned wait includes deadlines its work has just set.
  loop_->runTurn();
  return loop_->timeUntilNextDeadline();
}

}  // namespace ve
