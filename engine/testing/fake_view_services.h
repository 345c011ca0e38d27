#pragma once
// The view's services as a test plays them: it records the cursor the tree asks for and
// answers clipboard queries from a setting, through the loop as a platform would (a task of a
// later turn). Answers can be held back, to test what happens while one is on its way.
#include <functional>
#include <vector>

#include "engine/components/core/view_services.h"
#include "engine/runtime/event_loop.h"

namespace ve {

class FakeViewServices final : public ViewServices {
 public:
  explicit FakeViewServices(const EventLoop& loop) : loop_(loop.ref()) {}

  void setMouseCursor(MouseCursor cursor) override { cursor_ = cursor; }
  void queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;

  MouseCursor mouseCursor() const { return cursor_; }
  // What later queries are answered (no text until set).
  void setClipboard(ClipboardAnswer answer) { clipboard_ = answer; }
  int clipboardQueries() const { return queries_; }
  // While held, answers wait; releasing answers them all (through the loop) with the setting
  // of that moment.
  void holdClipboardAnswers() { held_ = true; }
  void releaseClipboardAnswers();

 private:
  void answerLater(std::function<void(ClipboardAnswer)> answer);

  LoopRef loop_;
  MouseCursor cursor_ = MouseCursor::basic;
  ClipboardAnswer clipboard_ = ClipboardAnswer::noText;
  int queries_ = 0;
  bool held_ = false;
  std::vector<std::function<void(ClipboardAnswer)>> waiting_;
};

}  // namespace ve
