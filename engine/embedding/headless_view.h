#pragma once
// A platform view in memory only, for tests and tools: no window, no platform loop. The test
// drives the session's loop (usually with a fake clock) and plays the platform through the
// methods below.
#include <vector>

#include "engine/embedding/platform_view.h"

namespace ve {

class HeadlessView final : public PlatformView {
 public:
  explicit HeadlessView(ViewMetrics metrics);
  HeadlessView(int width, int height, double devicePixelRatio = 1.0);

  ViewMetrics metrics() const override { return metrics_; }
  PixelBuffer& buffer() override { return buffer_; }
  void present(const Rect& dirty) override { presents_.push_back(dirty); }
  void requestWake() override { ++wakeRequests_; }
  void setMouseCursor(MouseCursor cursor) override;
  // Kept until the test answers (answerClipboard), or handed to the services set below.
  bool queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;
  // Cursor and clipboard requests also go to `services` (a test's fake platform; null: none).
  void forwardServicesTo(ViewServices* services) { services_ = services; }

  // Playing the platform.
  void setMetrics(const ViewMetrics& metrics);  // resizes the buffer when the size changes
  void dispatchPointer(const PointerEvent& event);
  void dispatchKey(const KeyEvent& event);
  void reportLifecycle(AppLifecycleState state);
  // Answers every clipboard query asked so far, oldest first.
  void answerClipboard(ClipboardAnswer answer);

  // What the engine did.
  const std::vector<Rect>& presents() const { return presents_; }
  int wakeRequests() const { return wakeRequests_; }
  MouseCursor mouseCursor() const { return cursor_; }
  size_t pendingClipboardQueries() const { return clipboardQueries_.size(); }

 private:
  ViewMetrics metrics_;
  PixelBuffer buffer_;
  std::vector<Rect> presents_;
  int wakeRequests_ = 0;
  MouseCursor cursor_ = MouseCursor::basic;
  ViewServices* services_ = nullptr;
  std::vector<std::function<void(ClipboardAnswer)>> clipboardQueries_;
};

}  // namespace ve
