#pragma once
// SIGINT and SIGTERM (Ctrl+C in a terminal, `kill`) as a request to close the window, like a
// window manager's close: the program ends the usual way, with exit code 0, instead of dying
// mid-frame. Only while a view is open, and only where the program left the signal at its
// default action.
//
// The handler writes to a pipe whose read end the view's wait watches beside the X connection,
// so a signal wakes the loop without any polling.
namespace ve {

class TerminationSignals {
 public:
  // Takes the signals over while this object lives (nested objects share them).
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Readable once a signal has come; -1 when no pipe could be made.
  int fd() const;
  // Whether a signal came since the last call.
  bool take();
};

}  // namespace ve
