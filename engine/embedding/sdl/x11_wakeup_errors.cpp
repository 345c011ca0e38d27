/*
 * Puts a filter in front of Xlib's process-wide error handler and remembers the one it replaced.
 */
#include "engine/embedding/sdl/x11_wakeup_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace ve {
namespace {

XErrorHandler previousHandler = nullptr;

int filterErrors(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void ignoreMessagesToVanishedWindows() {
  XErrorHandler current = XSetErrorHandler(filterErrors);
  // On a repeated call the filter finds itself; saving that would make it call itself forever.
  if (current != filterErrors) previousHandler = current;
}

}  // namespace ve
