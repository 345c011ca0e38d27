/*
 * Stands in for a window: calls that play the platform go to the client, if one is attached, and
 * the engine's requests are recorded or passed to services_. Clipboard queries without services
 * wait in a list until answerClipboard. The buffer follows the physical size, rounded to whole
 * pixels.
 */
#include "engine/embedding/headless_view.h"

#include <cmath>

namespace ve {

HeadlessView::HeadlessView(ViewMetrics metrics) : metrics_(metrics) {
  buffer_.resize(int(std::lround(metrics.physicalSize.width)), int(std::lround(metrics.physicalSize.height)));
}

HeadlessView::HeadlessView(int width, int height, double devicePixelRatio)
    : HeadlessView([&] {
        ViewMetrics m;
        m.physicalSize = Size(width, height);
        m.devicePixelRatio = devicePixelRatio;
        return m;
      }()) {}

void HeadlessView::setMetrics(const ViewMetrics& metrics) {
  if (metrics == metrics_) return;
  if (metrics.physicalSize != metrics_.physicalSize) {
    buffer_.resize(int(std::lround(metrics.physicalSize.width)), int(std::lround(metrics.physicalSize.height)));
  }
  metrics_ = metrics;
  // Told last, so the client finds the new buffer and metrics already in place.
  if (client()) client()->viewMetricsChanged(metrics_);
}

void HeadlessView::dispatchPointer(const PointerEvent& event) {
  if (client()) client()->viewPointerEvent(event);
}

void HeadlessView::dispatchKey(const KeyEvent& event) {
  if (client()) client()->viewKeyEvent(event);
}

void HeadlessView::reportLifecycle(AppLifecycleState state) {
  if (client()) client()->viewLifecycleChanged(state);
}

void HeadlessView::setMouseCursor(MouseCursor cursor) {
  cursor_ = cursor;
  if (services_) services_->setMouseCursor(cursor);
}

bool HeadlessView::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  if (services_) {
    services_->queryClipboardHasText(std::move(answer));
    return true;
  }
  clipboardQueries_.push_back(std::move(answer));
  return true;
}

void HeadlessView::answerClipboard(ClipboardAnswer answer) {
  // Moved out first, so a callback that asks again joins a fresh list and waits for the next
  // answer.
  std::vector<std::function<void(ClipboardAnswer)>> waiting = std::move(clipboardQueries_);
  clipboardQueries_.clear();
  for (auto& f : waiting) f(answer);
}

}  // namespace ve
