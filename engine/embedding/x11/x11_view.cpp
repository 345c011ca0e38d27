#include "engine/embedding/x11/x11_view.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/embedding/frame_memory.h"
#include "engine/embedding/x11/x11_frame_presenter.h"
#include "engine/embedding/x11/x11_keyboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace ve {
namespace {

constexpr double kDefaultDpi = 96.0;
// One wheel notch scrolls as far as on Windows, where a notch is 120 units of delta.
constexpr double kWheelNotchPixels = 120.0;
constexpr int kMaxWindowSide = 32767;  // X's sizes are 16-bit
// The most atoms read of a list another client wrote (_NET_WM_STATE, a clipboard's TARGETS),
// in 32-bit units: far more than any real list, and a bounded read of one that is not.
constexpr long kMaxListedAtoms = 1 << 16;
// More contacts than hands have fingers: a touch whose end never came goes for a new one.
constexpr size_t kMaxTrackedTouches = 20;

constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | PropertyChangeMask;

// Xlib's own handler ends the process on any error; a view reports it and goes on (a request
// about a window that just went away, say).
int reportError(Display* display, XErrorEvent* e) {
  char text[128] = {};
  XGetErrorText(display, e->error_code, text, sizeof text);
  std::fprintf(stderr, "x11: %s (request %d.%d)\n", text, e->request_code, e->minor_code);
  return 0;
}

bool storesPixelsAsTheBuffer(const Visual* v, int depth) {
  return (depth == 24 || depth == 32) && v->c_class == TrueColor && v->red_mask == 0xff0000 &&
         v->green_mask == 0xff00 && v->blue_mask == 0xff;
}

// The ratio the view has always used: the screen's horizontal pixels per inch over 96, kept
// to 1 where the screen reports nonsense (a wrong scale is worse than none).
double devicePixelRatioOf(Display* display, int screen) {
  const int mm = DisplayWidthMM(display, screen);
  if (mm <= 0) return 1.0;
  const float dpi = float(DisplayWidth(display, screen)) * 25.4f / float(mm);
  const double ratio = dpi / kDefaultDpi;
  return std::isfinite(ratio) && ratio >= 0.5 && ratio <= 4.0 ? ratio : 1.0;
}

int64_t micros(unsigned long timeMs) { return int64_t(timeMs) * 1000; }

// A busy X server now and then drops a new connection before its setup (seen with Xvfb): the
// next try gets through. Without a display named there is nothing to try.
Display* openDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    usleep(10000);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<X11View> X11View::create(int width, int height, Options options) {
  Display* display = openDisplay();
  if (!display) return nullptr;
  static const bool handlerSet = [] {
    XSetErrorHandler(reportError);
    return true;
  }();
  (void)handlerSet;

  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  width = std::clamp(width, 1, kMaxWindowSide);
  height = std::clamp(height, 1, kMaxWindowSide);

  // A visual that stores pixels as the buffer does, so frames go up as they are.
  Visual* visual = DefaultVisual(display, screen);
  int depth = DefaultDepth(display, screen);
  XSetWindowAttributes attributes{};
  unsigned long valueMask = CWBackPixmap | CWBitGravity | CWEventMask | CWBorderPixel;
  if (!storesPixelsAsTheBuffer(visual, depth)) {
    XVisualInfo info;
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info) && storesPixelsAsTheBuffer(info.visual, 24)) {
      visual = info.visual;
      depth = 24;
      attributes.colormap = XCreateColormap(display, root, visual, AllocNone);
      valueMask |= CWColormap;
    }
  }
  // No background: the server paints nothing of its own before a frame. The contents stay in
  // the top-left corner on a resize, so a resize exposes only what is new.
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  attributes.border_pixel = 0;
  const int x = std::max(0, (DisplayWidth(display, screen) - width) / 2);
  const int y = std::max(0, (DisplayHeight(display, screen) - height) / 2);
  Window window = XCreateWindow(display, root, x, y, unsigned(width), unsigned(height), 0, depth, InputOutput, visual,
                                valueMask, &attributes);

  const char* names[atomCount] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "_NET_WM_NAME",
                                  "UTF8_STRING", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
                                  "_NET_WM_WINDOW_TYPE_NORMAL", "WM_STATE", "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN", "CLIPBOARD", "TARGETS", "VE_CLIPBOARD_TARGETS",
                                  "TEXT", "text/plain", "text/plain;charset=utf-8"};
  Atom interned[atomCount] = {};
  XInternAtoms(display, const_cast<char**>(names), atomCount, False, interned);
  std::array<unsigned long, atomCount> atoms;
  std::copy(std::begin(interned), std::end(interned), atoms.begin());

  // What window managers read: placement and size, input focus, class, machine and process.
  XSizeHints size{};
  size.flags = PPosition | PSize;
  size.x = x;
  size.y = y;
  size.width = width;
  size.height = height;
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  char name[] = "vorna_suite_remote_control";
  XClassHint classHint{name, name};
  XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, &size, &hints, &classHint);
  Atom protocols[] = {interned[wmDeleteWindow], interned[netWmPing]};
  XSetWMProtocols(display, window, protocols, 2);
  const long pid = long(getpid());
  XChangeProperty(display, window, interned[netWmPid], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XChangeProperty(display, window, interned[netWmWindowType], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&interned[netWmWindowTypeNormal]), 1);

  std::unique_ptr<X11View> view(new X11View(display, window, atoms));
  view->clipboardTimeoutMs_ = std::max(0, options.clipboardTimeoutMs);
  view->metrics_.devicePixelRatio = devicePixelRatioOf(display, screen);
  view->presenter_ = std::make_unique<X11FramePresenter>(display, window, visual, depth, options.shareMemory);
  view->colorScheme_ = std::make_unique<DesktopColorScheme>(options.sessionBusAddress);
  view->metrics_.platformBrightness = view->colorScheme_->brightness();
  view->accessibilityStatus_ = std::make_unique<AtspiStatus>(options.sessionBusAddress);

  // Touch through XInput 2.2, where the server has it: the touches come to this window as
  // touches, and the server makes no mouse events of them for it.
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
    int major = 2, minor = 2;
    if (XIQueryVersion(display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 2))) {
      unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
      XISetMask(bits, XI_TouchBegin);
      XISetMask(bits, XI_TouchUpdate);
      XISetMask(bits, XI_TouchEnd);
      XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
      XISelectEvents(display, window, &mask, 1);
      view->xinputOpcode_ = opcode;
    }
  }
  view->applyWindowSize(width, height);
  return view;
}

X11View::X11View(Display* display, Window window, const std::array<unsigned long, atomCount>& atoms)
    : display_(display), window_(window), atoms_(atoms) {}

X11View::~X11View() {
  atspi_.reset();
  presenter_.reset();
  for (const auto& [shape, cursor] : cursors_) XFreeCursor(display_, cursor);
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool X11View::sharesMemory() const { return presenter_->sharesMemory(); }

PixelBuffer& X11View::buffer() {
  // The server may still be copying the last frame out of shared memory.
  presenter_->finishReading();
  return frame_.buffer();
}

void X11View::setTitle(const char* title) {
  if (!title) return;
  title_ = title;
  if (atspi_) atspi_->setName(title_);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title);
  const int length = int(std::strlen(title));
  const bool ascii = std::all_of(bytes, bytes + length, [](unsigned char c) { return c < 0x80; });
  XChangeProperty(display_, window_, atoms_[netWmName], atoms_[utf8String], 8, PropModeReplace, bytes, length);
  XChangeProperty(display_, window_, XA_WM_NAME, ascii ? XA_STRING : atoms_[utf8String], 8, PropModeReplace, bytes,
                  length);
  XFlush(display_);
}

void X11View::show() {
  XMapWindow(display_, window_);
  XFlush(display_);
}

void X11View::applyWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  FrameSize size = affordableFrameSize(width, height);
  if (size.width == frame_.width() && size.height == frame_.height() && frame_.width() > 0) return;
  uint32_t* memory = nullptr;
  // Where the system has less memory than the limit allows, a smaller frame (half the area
  // each time) rather than none.
  while (size.width > 0 && size.height > 0 && !(memory = presenter_->frameMemory(size.width, size.height))) {
    size = {size.width * 7 / 10, size.height * 7 / 10};
  }
  frame_.resize(memory, size.width, size.height);
  metrics_.physicalSize = Size(frame_.width(), frame_.height());
}

void X11View::present(const Rect& dirty) {
  Rect r = dirty.intersect(Rect(0, 0, frame_.width(), frame_.height()));
  if (r.isEmpty()) return;
  const int x0 = int(std::floor(r.left)), y0 = int(std::floor(r.top));
  const int x1 = int(std::ceil(r.right)), y1 = int(std::ceil(r.bottom));
  frame_.presented(x0, y0, x1, y1);
  // A hidden window shows nothing: the expose that comes with showing it sends the frame.
  if (!viewable_) return;
  upload(x0, y0, x1, y1);
}

void X11View::expose(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (exposedX0_ >= exposedX1_) {
    exposedX0_ = x, exposedY0_ = y, exposedX1_ = x + w, exposedY1_ = y + h;
    return;
  }
  exposedX0_ = std::min(exposedX0_, x), exposedY0_ = std::min(exposedY0_, y);
  exposedX1_ = std::max(exposedX1_, x + w), exposedY1_ = std::max(exposedY1_, y + h);
}

void X11View::upload(int x0, int y0, int x1, int y1) {
  // What the window system asked to see again goes up with the frame's change, in one request.
  if (exposedX0_ < exposedX1_) {
    if (x0 >= x1 || y0 >= y1) {
      x0 = exposedX0_, y0 = exposedY0_, x1 = exposedX1_, y1 = exposedY1_;
    } else {
      x0 = std::min(x0, exposedX0_), y0 = std::min(y0, exposedY0_);
      x1 = std::max(x1, exposedX1_), y1 = std::max(y1, exposedY1_);
    }
    exposedX0_ = exposedX1_ = 0;
  }
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, windowWidth_), y1 = std::min(y1, windowHeight_);
  if (x0 >= x1 || y0 >= y1) return;
  ++uploads_;
  const int fw = frame_.width(), fh = frame_.height();
  const int fx1 = std::min(x1, fw), fy1 = std::min(y1, fh);
  if (x0 < fx1 && y0 < fy1) presenter_->present(frame_.buffer(), x0, y0, fx1 - x0, fy1 - y0);
  // Beyond a frame smaller than its window.
  if (x1 > fw) presenter_->fillOutside(std::max(x0, fw), y0, x1 - std::max(x0, fw), y1 - y0);
  if (y1 > fh && x0 < fx1) presenter_->fillOutside(x0, std::max(y0, fh), fx1 - x0, y1 - std::max(y0, fh));
}

void X11View::flushExposed() {
  if (exposedX0_ >= exposedX1_ || !viewable_) return;
  frame_.define();  // nothing painted a resized frame yet (no content): transparent black
  upload(0, 0, 0, 0);
}

void X11View::requestWake() { wakePending_ = true; }

void X11View::sendPointer(PointerPhase phase, double x, double y, unsigned long timeMs) {
  PlatformViewClient* c = client();
  if (!c) return;
  PointerEvent p;
  p.phase = phase;
  p.position = Offset(x, y);
  p.buttons = mouseButtons_;
  p.timeStampMicros = micros(timeMs);
  c->viewPointerEvent(p);
}

void X11View::handleButton(const XEvent& e) {
  const XButtonEvent& b = e.xbutton;
  const bool press = e.type == ButtonPress;
  // Wheels are buttons 4 to 7: one press a notch (the release says nothing more).
  if (b.button >= 4 && b.button <= 7) {
    if (!press || !client()) return;
    PointerEvent p;
    p.phase = PointerPhase::scroll;
    p.position = Offset(b.x, b.y);
    // Up (4) and left (6) scroll towards the start.
    p.scrollDelta = b.button <= 5 ? Offset(0, b.button == 4 ? -kWheelNotchPixels : kWheelNotchPixels)
                                  : Offset(b.button == 6 ? -kWheelNotchPixels : kWheelNotchPixels, 0);
    p.buttons = mouseButtons_;
    p.timeStampMicros = micros(b.time);
    client()->viewPointerEvent(p);
    return;
  }
  uint32_t bit = b.button == Button1 ? primaryButton
                 : b.button == Button2 ? middleButton
                 : b.button == Button3 ? secondaryButton
                                       : 0;
  if (!bit) return;
  const uint32_t before = mouseButtons_;
  mouseButtons_ = press ? mouseButtons_ | bit : mouseButtons_ & ~bit;
  // Down is the first button pressed, up the last released; others are moves.
  PointerPhase phase = !before && mouseButtons_  ? PointerPhase::down
                       : before && !mouseButtons_ ? PointerPhase::up
                                                  : PointerPhase::move;
  sendPointer(phase, b.x, b.y, b.time);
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
  const LogicalKey key = logicalKeyOfKeysym(keysym);
  // Alt+F4 closes the window as it does on Windows. Under a window manager the manager takes
  // the key itself; without one (a bare X server) it reaches the view.
  if (press && keysym == XK_F4 && ((k.state & Mod1Mask) || (modifiers_ & altModifier))) {
    *quit = true;
    return;
  }
  const bool repeat = press && keysDown_.count(k.keycode);
  if (press) {
    keysDown_[k.keycode] = key;
  } else {
    keysDown_.erase(k.keycode);
  }
  // The modifiers as they are after this key: pressing Shift reports Shift held.
  uint32_t mods = modifiersOfState(k.state);
  if (uint32_t bit = modifierOfKey(key)) mods = press ? mods | bit : mods & ~bit;
  modifiers_ = mods;
  PlatformViewClient* c = client();
  if (!c) return;
  KeyEvent event;
  event.phase = !press ? KeyPhase::up : repeat ? KeyPhase::repeat : KeyPhase::down;
  event.key = key;
  if (key == LogicalKey::other && press) event.character = textOfKeysym(keysym);
  event.modifiers = mods;
  event.timeStampMicros = micros(k.time);
  c->viewKeyEvent(event);
}

void X11View::releaseKeys(unsigned long timeMs) {
  // Keys held when the focus went will not report their release here: release them now.
  std::map<unsigned int, LogicalKey> held = std::move(keysDown_);
  keysDown_.clear();
  modifiers_ = 0;
  PlatformViewClient* c = client();
  if (!c) return;
  for (const auto& [code, key] : held) {
    KeyEvent event;
    event.phase = KeyPhase::up;
    event.key = key;
    event.timeStampMicros = micros(timeMs);
    c->viewKeyEvent(event);
  }
}

void X11View::handleTouch(PointerPhase phase, uint32_t touchId, double x, double y, unsigned long timeMs) {
  PlatformViewClient* c = client();
  if (!c) return;
  auto it = touches_.find(touchId);
  if (it == touches_.end()) {
    if (phase != PointerPhase::down) return;  // a contact that began before this window saw it
    if (touches_.size() >= kMaxTrackedTouches) {
      // The oldest contact has the lowest pointer id.
      const auto oldest = std::min_element(touches_.begin(), touches_.end(), [](const auto& a, const auto& b) {
        return a.second.pointerId < b.second.pointerId;
      });
      PointerEvent cancel;
      cancel.kind = PointerDeviceKind::touch;
      cancel.pointerId = oldest->second.pointerId;
      cancel.phase = PointerPhase::cancel;
      cancel.position = oldest->second.position;
      cancel.timeStampMicros = micros(timeMs);
      touches_.erase(oldest);
      c->viewPointerEvent(cancel);
    }
    it = touches_.emplace(touchId, TrackedTouch{nextTouchId_++, {}}).first;
  }
  it->second.position = Offset(x, y);
  PointerEvent p;
  p.kind = PointerDeviceKind::touch;
  p.pointerId = it->second.pointerId;
  p.phase = phase;
  p.position = Offset(x, y);
  p.buttons = phase == PointerPhase::up ? 0 : primaryButton;
  p.timeStampMicros = micros(timeMs);
  if (phase == PointerPhase::up) touches_.erase(it);
  c->viewPointerEvent(p);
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
      clipboardReplied(e);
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
      handleButton(e);
      return;
    case MotionNotify:
      sendPointer(mouseButtons_ ? PointerPhase::move : PointerPhase::hover, e.xmotion.x, e.xmotion.y, e.xmotion.time);
      return;
    case EnterNotify:
      if (e.xcrossing.mode == NotifyNormal && !mouseButtons_) {
        sendPointer(PointerPhase::hover, e.xcrossing.x, e.xcrossing.y, e.xcrossing.time);
      }
      return;
    case LeaveNotify:
      // Leaving while a button is held keeps the pointer (the drag goes on outside).
      if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior && !mouseButtons_) {
        sendPointer(PointerPhase::remove, e.xcrossing.x, e.xcrossing.y, e.xcrossing.time);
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
    case GenericEvent: {
      if (e.xcookie.extension != xinputOpcode_ || !XGetEventData(display_, &e.xcookie)) return;
      const auto* d = static_cast<const XIDeviceEvent*>(e.xcookie.data);
      if (d->event == window_) {
        PointerPhase phase = e.xcookie.evtype == XI_TouchBegin  ? PointerPhase::down
                             : e.xcookie.evtype == XI_TouchEnd ? PointerPhase::up
                                                               : PointerPhase::move;
        if (e.xcookie.evtype == XI_TouchBegin || e.xcookie.evtype == XI_TouchUpdate ||
            e.xcookie.evtype == XI_TouchEnd) {
          handleTouch(phase, uint32_t(d->detail), d->event_x, d->event_y, d->time);
        }
      }
      XFreeEventData(display_, &e.xcookie);
      return;
    }
    default:
      return;
  }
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
  if (clipboardAnswerReady_) {
    const ClipboardAnswer answer = *clipboardAnswerReady_;
    clipboardAnswerReady_.reset();
    answerClipboard(answer);
  } else if (clipboardRequested_ && std::chrono::steady_clock::now() >= clipboardDeadline_) {
    clipboardRequested_ = false;
    answerClipboard(ClipboardAnswer::failed);
  }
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
  if (wakePending_ || clipboardAnswerReady_) return 0;
  // An owner that does not reply is given up on at the deadline.
  if (clipboardRequested_) {
    const Duration untilDeadline =
        std::chrono::duration_cast<Duration>(clipboardDeadline_ - std::chrono::steady_clock::now());
    wait = wait ? std::min(*wait, untilDeadline) : untilDeadline;
  }
  if (!wait) return -1;
  // Round up, so the loop does not wake a moment early and spin.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
  return int(std::clamp<int64_t>(ms, 0, INT32_MAX));
}

void X11View::readWindowState(unsigned long property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, property, 0, kMaxListedAtoms, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success) {
    return;
  }
  const auto* values = reinterpret_cast<const long*>(data);  // format 32 arrives as longs
  if (property == atoms_[wmState]) {
    iconicWmState_ = format == 32 && count >= 1 && values[0] == IconicState;
  } else {
    iconicNetState_ = false;
    for (unsigned long i = 0; format == 32 && i < count; ++i) {
      if (Atom(values[i]) == atoms_[netWmStateHidden]) iconicNetState_ = true;
    }
  }
  if (data) XFree(data);
}

void X11View::followLifecycle() {
  const AppLifecycleState now = iconicWmState_ || iconicNetState_ ? AppLifecycleState::paused
                                : withdrawn_                      ? AppLifecycleState::hidden
                                : focused_                        ? AppLifecycleState::resumed
                                                                  : AppLifecycleState::inactive;
  if (now == lifecycle_) return;
  lifecycle_ = now;
  if (client()) client()->viewLifecycleChanged(now);
}

void X11View::setMouseCursor(MouseCursor shape) {
  auto it = cursors_.find(shape);
  if (it == cursors_.end()) {
    Cursor cursor = None;
    switch (shape) {
      case MouseCursor::defer:
      case MouseCursor::basic: cursor = XCreateFontCursor(display_, XC_left_ptr); break;
      case MouseCursor::click: cursor = XCreateFontCursor(display_, XC_hand2); break;
      case MouseCursor::text: cursor = XCreateFontCursor(display_, XC_xterm); break;
      case MouseCursor::forbidden: cursor = XCreateFontCursor(display_, XC_X_cursor); break;
      case MouseCursor::none: {
        // The cursor font has no empty shape: one made of a blank one-pixel bitmap.
        const char blank = 0;
        Pixmap pixmap = XCreateBitmapFromData(display_, window_, &blank, 1, 1);
        XColor black{};
        cursor = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
        XFreePixmap(display_, pixmap);
        break;
      }
    }
    it = cursors_.emplace(shape, cursor).first;
  }
  XDefineCursor(display_, window_, it->second);
  XFlush(display_);
}

bool X11View::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  clipboardQueries_.push_back(std::move(answer));
  // One question at a time: later queries share the answer of the one on its way.
  if (clipboardRequested_ || clipboardAnswerReady_) return true;
  if (XGetSelectionOwner(display_, atoms_[clipboard]) == None) {
    clipboardAnswerReady_ = ClipboardAnswer::noText;
  } else {
    XDeleteProperty(display_, window_, atoms_[clipboardProperty]);
    XConvertSelection(display_, atoms_[clipboard], atoms_[targets], atoms_[clipboardProperty], window_, CurrentTime);
    XFlush(display_);
    clipboardRequested_ = true;
    clipboardDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(clipboardTimeoutMs_);
  }
  wakePending_ = true;  // the host's wait ends at once, or at the deadline
  return true;
}

void X11View::clipboardReplied(const XEvent& e) {
  const XSelectionEvent& s = e.xselection;
  // The owner answers in the property we named (or with none); a reply naming another is not
  // an answer to us, and what it names is not ours to read or delete.
  if (!clipboardRequested_ || s.requestor != window_ || s.selection != atoms_[clipboard] ||
      s.target != atoms_[targets] || (s.property != None && s.property != atoms_[clipboardProperty])) {
    return;
  }
  clipboardRequested_ = false;
  // No property: the owner could not answer.
  if (s.property == None) return answerClipboard(ClipboardAnswer::failed);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ClipboardAnswer answer = ClipboardAnswer::failed;
  if (XGetWindowProperty(display_, window_, s.property, 0, kMaxListedAtoms, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    answer = ClipboardAnswer::noText;
    const auto* list = reinterpret_cast<const long*>(data);
    const Atom textual[] = {atoms_[utf8String], XA_STRING, atoms_[text], atoms_[textPlain], atoms_[textPlainUtf8]};
    for (unsigned long i = 0; i < count; ++i) {
      if (std::find(std::begin(textual), std::end(textual), Atom(list[i])) != std::end(textual)) {
        answer = ClipboardAnswer::hasText;
      }
    }
  }
  if (data) XFree(data);
  // Deleted however long it was: the server deletes a property with the read only when it
  // was read to its end.
  XDeleteProperty(display_, window_, s.property);
  answerClipboard(answer);
}

void X11View::answerClipboard(ClipboardAnswer answer) {
  std::vector<std::function<void(ClipboardAnswer)>> waiting = std::move(clipboardQueries_);
  clipboardQueries_.clear();
  for (auto& f : waiting) f(answer);
}

void X11View::wait(int timeoutMs) {
  if (wakePending_ || timeoutMs == 0) return;
  if (XPending(display_) > 0) return;  // also sends what is still buffered
  if (colorScheme_->hasPending() || accessibilityStatus_->hasPending() || (atspi_ && atspi_->hasPending())) return;
  pollfd p[5];
  nfds_t count = 0;
  p[count++] = {ConnectionNumber(display_), POLLIN, 0};
  if (signals_.fd() >= 0) p[count++] = {signals_.fd(), POLLIN, 0};
  // A bus that has not taken everything queued for it wakes the loop when it can take more.
  auto bus = [&](int fd, bool write) {
    if (fd >= 0) p[count++] = {fd, short(POLLIN | (write ? POLLOUT : 0)), 0};
  };
  bus(colorScheme_->fd(), colorScheme_->wantsToWrite());
  bus(accessibilityStatus_->fd(), accessibilityStatus_->wantsToWrite());
  if (atspi_) bus(atspi_->fd(), atspi_->wantsToWrite());
  poll(p, count, timeoutMs < 0 ? -1 : timeoutMs);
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

Offset X11View::screenOrigin() {
  if (originStale_) {
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    origin_ = Offset(x, y);
    originStale_ = false;
  }
  return origin_;
}

std::unique_ptr<PlatformView> createNativePlatformView(int width, int height) {
  // The host names and shows the window (VeViewSetTitle, VeViewShow).
  return X11View::create(width, height);
}

}  // namespace ve
