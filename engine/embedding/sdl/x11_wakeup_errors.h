#pragma once
// SDL wakes its own event wait by sending a message to the window over a second X connection.
// When the window goes away with such a message still on its way (a close right after a burst
// of input), the X server answers BadWindow, and Xlib's default handler prints "X Error of
// failed request" and ends the process with exit code 1: a clean close would read as a crash.
// The filter installed here drops exactly that error (a message sent to a window that no longer
// exists) and hands every other X error to the handler that was there before. Install it before
// SDL's video starts: SDL chains to the handler it finds and restores it when it quits, and the
// error arrives while SDL closes its connections.
namespace ve {

void ignoreMessagesToVanishedWindows();

}  // namespace ve
