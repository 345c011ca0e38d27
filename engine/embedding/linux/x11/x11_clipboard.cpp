#include "engine/embedding/linux/x11/x11_clipboard.h"

#include <algorithm>
#include <iterator>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ve {
namespace {

// The most atoms read of the owner's TARGETS, in 32-bit units: far more than any real list, and
// a bounded read of one that is not.
constexpr long kMaxClipboardTargets = 1 << 16;

}  // namespace

bool X11Clipboard::query(std::function<void(ClipboardAnswer)> answer) {
  queries_.push_back(std::move(answer));
  if (requested_ || ready_) return false;
  if (XGetSelectionOwner(display_, atoms_.clipboard) == None) {
    ready_ = ClipboardAnswer::noText;
    return true;
  }
  XDeleteProperty(display_, window_, atoms_.property);
  XConvertSelection(display_, atoms_.clipboard, atoms_.targets, atoms_.property, window_, CurrentTime);
  XFlush(display_);
  requested_ = true;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
  return true;
}

void X11Clipboard::replied(const XEvent& e) {
  const XSelectionEvent& s = e.xselection;
  // The owner answers in the property we named (or with none); a reply naming another is not
  // an answer to us, and what it names is not ours to read or delete.
  if (!requested_ || s.requestor != window_ || s.selection != atoms_.clipboard || s.target != atoms_.targets ||
      (s.property != None && s.property != atoms_.property)) {
    return;
  }
  requested_ = false;
  // No property: the owner could not answer.
  if (s.property == None) return answer(ClipboardAnswer::failed);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ClipboardAnswer result = ClipboardAnswer::failed;
  if (XGetWindowProperty(display_, window_, s.property, 0, kMaxClipboardTargets, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    result = ClipboardAnswer::noText;
    const auto* list = reinterpret_cast<const long*>(data);
    const Atom textual[] = {atoms_.utf8String, XA_STRING, atoms_.text, atoms_.textPlain, atoms_.textPlainUtf8};
    for (unsigned long i = 0; i < count; ++i) {
      if (std::find(std::begin(textual), std::end(textual), Atom(list[i])) != std::end(textual)) {
        result = ClipboardAnswer::hasText;
      }
    }
  }
  if (data) XFree(data);
  // Deleted however long it was: the server deletes a property with the read only when it
  // was read to its end.
  XDeleteProperty(display_, window_, s.property);
  answer(result);
}

void X11Clipboard::answerDue() {
  if (ready_) {
    const ClipboardAnswer known = *ready_;
    ready_.reset();
    answer(known);
  } else if (requested_ && std::chrono::steady_clock::now() >= deadline_) {
    requested_ = false;
    answer(ClipboardAnswer::failed);
  }
}

std::optional<std::chrono::steady_clock::time_point> X11Clipboard::deadline() const {
  if (!requested_) return std::nullopt;
  return deadline_;
}

void X11Clipboard::answer(ClipboardAnswer answer) {
  std::vector<std::function<void(ClipboardAnswer)>> waiting = std::move(queries_);
  queries_.clear();
  for (auto& f : waiting) f(answer);
}

}  // namespace ve
