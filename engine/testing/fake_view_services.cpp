/*
 * Clipboard queries, held or not, end up in answerLater(), so a callback runs from a loop task and
 * not inside the query.
 */
#include "engine/testing/fake_view_services.h"

namespace ve {

void FakeViewServices::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  ++queries_;
  if (held_) {
    waiting_.push_back(std::move(answer));
    return;
  }
  answerLater(std::move(answer));
}

void FakeViewServices::releaseClipboardAnswers() {
  held_ = false;
  std::vector<std::function<void(ClipboardAnswer)>> waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& answer : waiting) answerLater(std::move(answer));
}

void FakeViewServices::answerLater(std::function<void(ClipboardAnswer)> answer) {
  // Copied when posted: a setClipboard() before the task runs doesn't change this answer.
  loop_.post([answer = std::move(answer), value = clipboard_] { answer(value); });
}

}  // namespace ve
