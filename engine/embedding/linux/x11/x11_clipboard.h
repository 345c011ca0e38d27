#pragma once
// Whether the CLIPBOARD selection holds text, asked of its owner without waiting: the owner's
// TARGETS come back as a SelectionNotify, handled with the view's other events. No owner means
// no text; a refusal, or no reply within the timeout, means failure. One question at a time:
// queries made while one is on its way share its answer.
//
// Xlib stays out of this header.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/embedding/platform_view.h"

struct _XDisplay;
union _XEvent;

namespace ve {

class X11Clipboard {
 public:
  // The atoms it names, interned by the view.
  struct Atoms {
    unsigned long clipboard, targets, property;  // the selection, what is asked, where the answer goes
    unsigned long utf8String, text, textPlain, textPlainUtf8;  // the targets that are text, beside STRING
  };
  X11Clipboard(_XDisplay* display, unsigned long window, const Atoms& atoms, int timeoutMs)
      : display_(display), window_(window), atoms_(atoms), timeoutMs_(timeoutMs) {}

  // Asks, or joins the question on its way. True when it asked: the host's wait must end then,
  // at once (an answer known without asking comes with the next answerDue()) or at deadline().
  bool query(std::function<void(ClipboardAnswer)> answer);
  // A SelectionNotify: the owner's reply, when it is one to our question.
  void replied(const _XEvent& event);
  // Gives an answer known without asking, or failure once the owner is past its time.
  void answerDue();
  // An answer waits for the next answerDue().
  bool answerReady() const { return ready_.has_value(); }
  // When an owner that does not reply is given up on; none without a question on its way.
  std::optional<std::chrono::steady_clock::time_point> deadline() const;

 private:
  void answer(ClipboardAnswer answer);

  _XDisplay* display_;
  unsigned long window_;
  Atoms atoms_;
  int timeoutMs_;
  std::vector<std::function<void(ClipboardAnswer)>> queries_;
  bool requested_ = false;  // a TARGETS request is with the owner
  std::optional<ClipboardAnswer> ready_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace ve
