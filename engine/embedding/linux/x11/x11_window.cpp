// The X11 view's window: made hidden with what window managers read, its title, its cursors,
// where it is on the screen and what the window manager wrote about its state.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/embedding/linux/x11/x11_clipboard.h"
#include "engine/embedding/linux/x11/x11_frame_presenter.h"
#include "engine/embedding/linux/x11/x11_view.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/cursorfont.h>

namespace ve {
namespace {

constexpr double kDefaultDpi = 96.0;
constexpr int kMaxWindowSide = 32767;  // X's sizes are 16-bit
// The most atoms read of a list another client wrote (_NET_WM_STATE), in 32-bit units: far more
// than any real list, and a bounded read of one that is not.
constexpr long kMaxListedAtoms = 1 << 16;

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
  view->clipboard_ = std::make_unique<X11Clipboard>(
      display, window,
      X11Clipboard::Atoms{atoms[clipboard], atoms[targets], atoms[clipboardProperty], atoms[utf8String], atoms[text],
                          atoms[textPlain], atoms[textPlainUtf8]},
      std::max(0, options.clipboardTimeoutMs));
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
