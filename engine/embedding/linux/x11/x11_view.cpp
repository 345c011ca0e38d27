// The X11 view's events and its loop: what the server and the buses say, turned into the
// engine's input, metrics and lifecycle; the one wait on all of them.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/embedding/linux/x11/x11_clipboard.h"
#include "engine/embedding/linux/x11/x11_frame_presenter.h"
#include "engine/embedding/linux/x11/x11_view.h"
#include "engine/embedding/view_policy.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace ve {

void X11View::requestWake() { wakePending_ = true; }

void X11View::sendPointer(const PointerEvent& event) {
  if (PlatformViewClient* c = client()) c->viewPointerEvent(event);
}

void X11View::handleKey(XEvent& e, bool* quit) {
  XKeyEvent& k = e.xkey;
  const bool press = e.type == KeyPress;
  if (!press && XEventsQueued(display_, QueuedAfterReading) > 0) {
    // The server repeats a held key as a release and a press at the same moment: the release
    // is not one, and the press that follows is a repeat.
    XEvent next;
    XPeekEvent(display_, &next);
    if (next.type == KeyPress && next.xkey.keycode == k.keycode && next.xkey.time == k.time) return;
  }
  char text[16];
  KeySym keysym = NoSymbol;
  // Applies shift, lock and the layout's group; no input method in between.
  XLookupString(&k, text, sizeof text, &keysym, nullptr);
  const X11Keys::Translation t = keys_.key(press, k.keycode, keysym, k.state, k.time);
  if (t.close) *quit = true;
  if (t.event && client()) client()->viewKeyEvent(*t.event);
}

void X11View::releaseKeys(unsigned long timeMs) {
  // Keys held when the focus went will not report their release here: release them now.
  const std::vector<KeyEvent> ups = keys_.releaseAll(timeMs);
  PlatformViewClient* c = client();
  if (!c) return;
  for (const KeyEvent& up : ups) c->viewKeyEvent(up);
}

void X11View::handleTouch(PointerPhase phase, uint32_t touchId, double x, double y, unsigned long timeMs) {
  PlatformViewClient* c = client();
  if (!c) return;
  for (const PointerEvent& p : touches_.touch(phase, touchId, x, y, timeMs)) c->viewPointerEvent(p);
}

void X11View::handleEvent(XEvent& e, bool* quit) {
  if (presenter_->handleEvent(e)) return;
  switch (e.type) {
    case Expose:
      // Another client can send events of every kind (XSendEvent): what the window's size
      // and mapping are, only the server's own events tell.
      if (e.xexpose.send_event) return;
      viewable_ = true;
      expose(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height);
      return;
    case UnmapNotify:
      if (e.xunmap.send_event) return;
      viewable_ = false;
      if (e.xunmap.window != window_) return;
      withdrawn_ = true;
      followLifecycle();
      return;
    case MapNotify:
      if (e.xmap.window != window_ || e.xmap.send_event) return;
      withdrawn_ = false;
      followLifecycle();
      return;
    case PropertyNotify:
      if (e.xproperty.window != window_) return;
      if (e.xproperty.atom == atoms_[wmState] || e.xproperty.atom == atoms_[netWmState]) {
        readWindowState(e.xproperty.atom);
        followLifecycle();
      }
      return;
    case SelectionNotify:
      clipboard_->replied(e);
      return;
    case ConfigureNotify:
      if (e.xconfigure.window != window_) return;
      // Any report may mean a move: a window manager reports a move of its frame only with one
      // it sends, and the server's x and y are relative to the parent. The origin is asked of
      // the server when next needed.
      originStale_ = true;
      if (e.xconfigure.send_event) return;
      // Only the last size of a burst counts: the frame follows it once all have been read.
      pendingWidth_ = e.xconfigure.width;
      pendingHeight_ = e.xconfigure.height;
      return;
    case ReparentNotify:
      if (e.xreparent.window == window_) originStale_ = true;
      return;
    case ClientMessage:
      if (e.xclient.message_type != atoms_[wmProtocols] || e.xclient.format != 32) return;
      if (Atom(e.xclient.data.l[0]) == atoms_[wmDeleteWindow]) {
        *quit = true;
      } else if (Atom(e.xclient.data.l[0]) == atoms_[netWmPing]) {
        // The window manager asks whether we are alive: the answer goes back to the root.
        XEvent reply = e;
        reply.xclient.window = DefaultRootWindow(display_);
        XSendEvent(display_, reply.xclient.window, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
      }
      return;
    case KeyPress:
    case KeyRelease:
      handleKey(e, quit);
      return;
    case ButtonPress:
    case ButtonRelease:
      if (auto p = mouse_.button(e.type == ButtonPress, e.xbutton.button, e.xbutton.x, e.xbutton.y, e.xbutton.time)) {
        sendPointer(*p);
      }
      return;
    case MotionNotify:
      sendPointer(mouse_.at(mouse_.buttons() ? PointerPhase::move : PointerPhase::hover, e.xmotion.x, e.xmotion.y,
                            e.xmotion.time));
      return;
    case EnterNotify:
      if (e.xcrossing.mode == NotifyNormal && !mouse_.buttons()) {
        sendPointer(mouse_.at(PointerPhase::hover, e.xcrossing.x, e.xcrossing.y, e.xcrossing.time));
      }
      return;
    case LeaveNotify:
      // Leaving while a button is held keeps the pointer (the drag goes on outside).
      if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior && !mouse_.buttons()) {
        sendPointer(mouse_.at(PointerPhase::remove, e.xcrossing.x, e.xcrossing.y, e.xcrossing.time));
      }
      return;
    case FocusIn:
      // Focus moving about inside the window, or following the pointer, tells nothing new.
      if (e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer) return;
      if (e.xfocus.mode == NotifyNormal || e.xfocus.mode == NotifyWhileGrabbed) {
        focused_ = true;
        followLifecycle();
      }
      return;
    case FocusOut:
      if (e.xfocus.mode == NotifyNormal || e.xfocus.mode == NotifyWhileGrabbed) releaseKeys(CurrentTime);
      if (e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer) return;
      if (e.xfocus.mode == NotifyNormal || e.xfocus.mode == NotifyWhileGrabbed) {
        focused_ = false;
        followLifecycle();
      }
      return;
    case GenericEvent:
      handleGeneric(e);
      return;
    default:
      return;
  }
}

void X11View::handleGeneric(XEvent& e) {
  if (e.xcookie.extension != xinputOpcode_ || !XGetEventData(display_, &e.xcookie)) return;
  const auto* d = static_cast<const XIDeviceEvent*>(e.xcookie.data);
  const int type = e.xcookie.evtype;
  if (d->event == window_ && (type == XI_TouchBegin || type == XI_TouchUpdate || type == XI_TouchEnd)) {
    const PointerPhase phase = type == XI_TouchBegin ? PointerPhase::down
                               : type == XI_TouchEnd ? PointerPhase::up
                                                     : PointerPhase::move;
    handleTouch(phase, uint32_t(d->detail), d->event_x, d->event_y, d->time);
  }
  XFreeEventData(display_, &e.xcookie);
}

int X11View::pump(bool* quit) {
  bool ignored = false;
  if (!quit) quit = &ignored;
  wakePending_ = false;
  if (signals_.take()) *quit = true;
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    handleEvent(e, quit);
  }
  // Clipboard answers after the events that came before them.
  clipboard_->answerDue();
  const ViewMetrics before = metrics_;
  if (pendingWidth_ >= 0) {
    applyWindowSize(pendingWidth_, pendingHeight_);
    pendingWidth_ = pendingHeight_ = -1;
  }
  if (colorScheme_->dispatch()) metrics_.platformBrightness = colorScheme_->brightness();
  if (metrics_ != before && client()) client()->viewMetricsChanged(metrics_);
  if (accessibilityStatus_->dispatch()) atspiUnreachable_ = false;
  followAccessibility();
  // Calls from readers first: an action they ask for runs with the engine's work below.
  if (atspi_) atspi_->dispatch();
  if (*quit || !client()) {
    flushExposed();
    XFlush(display_);
    return -1;
  }
  std::optional<Duration> wait = client()->runDueWork();
  // The events of the frame that just ran.
  if (atspi_) atspi_->flush();
  // Exposes that no frame took along go up from the last frame.
  flushExposed();
  XFlush(display_);
  if (wakePending_ || clipboard_->answerReady()) return 0;
  // An owner that does not reply is given up on at the deadline.
  if (const auto deadline = clipboard_->deadline()) {
    const Duration untilDeadline = std::chrono::duration_cast<Duration>(*deadline - std::chrono::steady_clock::now());
    wait = wait ? std::min(*wait, untilDeadline) : untilDeadline;
  }
  const std::optional<int64_t> ms = sleepMilliseconds(wait);
  if (!ms) return -1;
  return int(std::clamp<int64_t>(*ms, 0, INT32_MAX));
}

void X11View::followLifecycle() {
  const AppLifecycleState now =
      lifecycleOf({.minimized = iconicWmState_ || iconicNetState_, .hidden = withdrawn_, .focused = focused_});
  if (now == lifecycle_) return;
  lifecycle_ = now;
  if (client()) client()->viewLifecycleChanged(now);
}

bool X11View::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  // One question at a time: later queries share the answer of the one on its way. A new one
  // ends the host's wait at once, or at the deadline.
  if (clipboard_->query(std::move(answer))) wakePending_ = true;
  return true;
}

void X11View::wait(int timeoutMs) {
  if (wakePending_ || timeoutMs == 0) return;
  if (XPending(display_) > 0) return;  // also sends what is still buffered
  std::vector<pollfd> fds{{ConnectionNumber(display_), POLLIN, 0}};
  if (signals_.fd() >= 0) fds.push_back({signals_.fd(), POLLIN, 0});
  for (const BusClient* bus : {static_cast<const BusClient*>(colorScheme_.get()),
                               static_cast<const BusClient*>(accessibilityStatus_.get()),
                               static_cast<const BusClient*>(atspi_.get())}) {
    if (bus && !bus->addToWait(fds)) return;
  }
  poll(fds.data(), nfds_t(fds.size()), timeoutMs < 0 ? -1 : timeoutMs);
}

void X11View::followAccessibility() {
  AccessibilityBridge* tree = client() ? client()->accessibility() : nullptr;
  if (!accessibilityStatus_->enabled() || !tree) {
    atspi_.reset();
    return;
  }
  // A bus that went away is tried again when the status next changes.
  if (atspi_ && atspi_->fd() < 0) {
    atspi_.reset();
    atspiUnreachable_ = true;
  }
  // The launcher's answer with the bus's address comes after the one that enabled it.
  if (atspi_ || atspiUnreachable_ || accessibilityStatus_->busAddress().empty()) return;
  AtspiBridge::Window window{title_, [this] { return screenOrigin(); }, [this] { return metrics_.devicePixelRatio; }};
  atspi_ = AtspiBridge::connect(accessibilityStatus_->busAddress(), *tree, std::move(window));
  atspiUnreachable_ = !atspi_;
}

}  // namespace ve
