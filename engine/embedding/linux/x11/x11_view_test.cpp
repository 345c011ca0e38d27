// The X11 view against a real X server (the test command runs the suite under Xvfb), and the
// host's path through the C interface. Events the server cannot be made to send are put into
// the connection's queue as the server would have sent them.
#include "engine/embedding/linux/x11/x11_view.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/embedding/embedder_handles.h"
#include "engine/components/lifecycle/app_lifecycle.h"
#include "engine/embedding/frame_memory.h"
#include "engine/embedding/linux/x11/x11_frame_presenter.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace ve {
namespace x11_view_test {

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Records what the view delivers; with `painter` set it also plays the engine, painting a
// whole frame of a pattern (and presenting it) whenever the size changed or a frame is wanted.
class Recorder final : public PlatformViewClient {
 public:
  void viewMetricsChanged(const ViewMetrics& m) override {
    metrics.push_back(m);
    frameWanted = true;
  }
  void viewPointerEvent(const PointerEvent& e) override { pointers.push_back(e); }
  void viewKeyEvent(const KeyEvent& e) override { keys.push_back(e); }
  void viewLifecycleChanged(AppLifecycleState s) override { lifecycle.setState(s); }
  std::optional<Duration> runDueWork() override {
    ++turns;
    if (painter && frameWanted) {
      PixelBuffer& b = painter->buffer();
      for (int y = 0; y < b.height(); ++y) {
        uint32_t* row = b.row(y);
        for (int x = 0; x < b.width(); ++x) row[x] = pattern(x, y);
      }
      painter->present(Rect(0, 0, b.width(), b.height()));
      ++frames;
      frameWanted = false;
    }
    return due;
  }
  uint32_t pattern(int x, int y) const { return 0xFF000000u | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff) << 8 | tint; }

  std::vector<ViewMetrics> metrics;
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  AppLifecycle lifecycle;  // the engine's side: the states between are filled in
  int turns = 0;
  std::optional<Duration> due;
  X11View* painter = nullptr;
  bool frameWanted = true;
  uint32_t tint = 0x40;
  int frames = 0;
};

class X11ViewTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
    view = X11View::create(200, 100, {.shareMemory = GetParam()});
    ASSERT_NE(view, nullptr);
    display = view->display();
    view->setClient(&client);
    XSync(display, False);
    view->pump(&quit);
  }

  XEvent event(int type) {
    XEvent e{};
    e.type = type;
    e.xany.display = display;
    e.xany.window = view->window();
    return e;
  }
  XEvent button(int type, unsigned int which, int x, int y) {
    XEvent e = event(type);
    e.xbutton.button = which;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.same_screen = True;
    return e;
  }
  XEvent motion(int x, int y) {
    XEvent e = event(MotionNotify);
    e.xmotion.x = x;
    e.xmotion.y = y;
    return e;
  }
  XEvent key(int type, KeySym keysym, unsigned int state, unsigned long time = 0) {
    XEvent e = event(type);
    e.xkey.keycode = XKeysymToKeycode(display, keysym);
    e.xkey.state = state;
    e.xkey.time = time;
    e.xkey.same_screen = True;
    return e;
  }
  XEvent closeRequest() {
    XEvent e = event(ClientMessage);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    return e;
  }
  // Puts events at the head of the queue in the order given, as if they had just arrived.
  void queue(std::initializer_list<XEvent> events) {
    for (auto it = std::rbegin(events); it != std::rend(events); ++it) {
      XEvent e = *it;
      XPutBackEvent(display, &e);
    }
  }
  // Lets the server answer what was sent, then handles what it sent back.
  void settle() {
    XSync(display, False);
    view->pump(&quit);
    XSync(display, False);
  }
  void show() {
    // Tests run side by side on one X server, and another test's window may cover this one:
    // the server keeps what is covered, so the window's own pixels can be read back.
    XSetWindowAttributes keep{};
    keep.backing_store = Always;
    XChangeWindowAttributes(display, view->window(), CWBackingStore, &keep);
    view->show();
    settle();
  }
  // The window's pixel, as xRGB.
  uint32_t windowPixel(int x, int y) {
    XImage* image = XGetImage(display, view->window(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xdeadbeef;
    uint32_t p = uint32_t(XGetPixel(image, 0, 0)) & 0xffffff;
    XDestroyImage(image);
    return p;
  }

  Recorder client;
  std::unique_ptr<X11View> view;
  Display* display = nullptr;
  bool quit = false;
};

INSTANTIATE_TEST_SUITE_P(SharedOrSent, X11ViewTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "SharedMemory" : "ThroughTheConnection";
                         });

TEST_P(X11ViewTest, MouseButtonsBecomeDownMoveUpWithTheButtonSet) {
  queue({button(ButtonPress, Button1, 10, 20), button(ButtonPress, Button3, 10, 20), motion(15, 25),
         button(ButtonRelease, Button1, 15, 25), button(ButtonRelease, Button3, 15, 25), motion(16, 25),
         button(ButtonPress, 8, 16, 25)});  // a button the engine has no name for
  view->pump(&quit);

  struct Expected {
    PointerPhase phase;
    uint32_t buttons;
    Offset at;
  };
  const Expected expected[] = {
      {PointerPhase::down, primaryButton, {10, 20}},
      {PointerPhase::move, primaryButton | secondaryButton, {10, 20}},
      {PointerPhase::move, primaryButton | secondaryButton, {15, 25}},
      {PointerPhase::move, secondaryButton, {15, 25}},
      {PointerPhase::up, 0, {15, 25}},
      {PointerPhase::hover, 0, {16, 25}},
  };
  ASSERT_EQ(client.pointers.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(client.pointers[i].phase, expected[i].phase);
    EXPECT_EQ(client.pointers[i].buttons, expected[i].buttons);
    EXPECT_EQ(client.pointers[i].position, expected[i].at);
    EXPECT_EQ(client.pointers[i].kind, PointerDeviceKind::mouse);
    EXPECT_EQ(client.pointers[i].pointerId, 0);
  }
  EXPECT_FALSE(quit);
}

TEST_P(X11ViewTest, ResizingTheWindowResizesTheBufferAndReportsNewMetricsOnce) {
  EXPECT_EQ(view->metrics().physicalSize, Size(200, 100));
  XResizeWindow(display, view->window(), 250, 120);
  XResizeWindow(display, view->window(), 300, 150);
  settle();
  ASSERT_EQ(client.metrics.size(), 1u) << "one report however many sizes the server sends at once";
  EXPECT_EQ(client.metrics[0].physicalSize, Size(300, 150));
  EXPECT_EQ(view->buffer().width(), 300);
  EXPECT_EQ(view->buffer().height(), 150);
}

TEST_P(X11ViewTest, TouchesBecomeTouchPointersWithStableIdsInWindowPixels) {
  view->handleTouch(PointerPhase::down, 7, 100, 50, 1);
  view->handleTouch(PointerPhase::down, 9, 50, 0, 2);
  view->handleTouch(PointerPhase::move, 7, 150, 50, 3);
  view->handleTouch(PointerPhase::up, 7, 150, 50, 4);
  view->handleTouch(PointerPhase::move, 7, 20, 10, 5);  // after its end: ignored
  view->handleTouch(PointerPhase::up, 9, 50, 0, 6);
  view->handleTouch(PointerPhase::down, 7, 0, 0, 7);  // the same touch id again is a new pointer

  ASSERT_EQ(client.pointers.size(), 6u);
  const PointerEvent& first = client.pointers[0];
  const PointerEvent& second = client.pointers[1];
  EXPECT_EQ(first.kind, PointerDeviceKind::touch);
  EXPECT_EQ(first.phase, PointerPhase::down);
  EXPECT_EQ(first.position, Offset(100, 50));
  EXPECT_EQ(first.buttons, primaryButton);
  EXPECT_NE(first.pointerId, 0) << "pointer 0 is the mouse";
  EXPECT_NE(first.pointerId, second.pointerId);
  EXPECT_EQ(client.pointers[2].phase, PointerPhase::move);
  EXPECT_EQ(client.pointers[2].pointerId, first.pointerId);
  EXPECT_EQ(client.pointers[2].position, Offset(150, 50));
  EXPECT_EQ(client.pointers[3].phase, PointerPhase::up);
  EXPECT_EQ(client.pointers[3].buttons, 0u);
  EXPECT_EQ(client.pointers[4].pointerId, second.pointerId);
  EXPECT_EQ(client.pointers[5].phase, PointerPhase::down);
  EXPECT_NE(client.pointers[5].pointerId, first.pointerId);
}

TEST_P(X11ViewTest, ATouchWhoseEndNeverCameIsCancelledForANewOne) {
  // Twenty contacts are followed; none of these ever ends.
  for (uint32_t touch = 1; touch <= 21; ++touch) view->handleTouch(PointerPhase::down, touch, touch, touch, touch);
  ASSERT_EQ(client.pointers.size(), 22u);
  const PointerEvent& cancel = client.pointers[20];
  EXPECT_EQ(cancel.phase, PointerPhase::cancel);
  EXPECT_EQ(cancel.kind, PointerDeviceKind::touch);
  EXPECT_EQ(cancel.pointerId, client.pointers[0].pointerId) << "the oldest goes";
  EXPECT_EQ(cancel.position, Offset(1, 1)) << "where it was last";
  EXPECT_EQ(client.pointers[21].phase, PointerPhase::down);

  // The cancelled contact's end is news to nobody; the others' still count.
  client.pointers.clear();
  view->handleTouch(PointerPhase::up, 1, 1, 1, 30);
  view->handleTouch(PointerPhase::up, 2, 2, 2, 31);
  ASSERT_EQ(client.pointers.size(), 1u);
  EXPECT_EQ(client.pointers[0].phase, PointerPhase::up);
}

TEST_P(X11ViewTest, KeysWheelCloseRequestsAndTheLoopsDeadline) {
  XEvent wheelDown = button(ButtonPress, Button5, 30, 40);
  queue({key(KeyPress, XK_Escape, 0), key(KeyPress, XK_a, ShiftMask, 10),
         // Held: the server repeats it as a release and a press at the same moment.
         key(KeyRelease, XK_a, ShiftMask, 40), key(KeyPress, XK_a, ShiftMask, 40), key(KeyRelease, XK_a, 0, 50),
         key(KeyPress, XK_Shift_L, 0), wheelDown, button(ButtonRelease, Button5, 30, 40)});
  client.due = std::chrono::microseconds(1500);
  EXPECT_EQ(view->pump(&quit), 2) << "the wait is rounded up to whole milliseconds";

  ASSERT_EQ(client.keys.size(), 5u);
  EXPECT_EQ(client.keys[0].key, LogicalKey::escape);
  EXPECT_EQ(client.keys[0].phase, KeyPhase::down);
  EXPECT_EQ(client.keys[1].character, "A") << "shift applies";
  EXPECT_EQ(client.keys[1].modifiers, shiftModifier);
  EXPECT_EQ(client.keys[2].phase, KeyPhase::repeat);
  EXPECT_EQ(client.keys[3].phase, KeyPhase::up);
  EXPECT_EQ(client.keys[3].character, "");
  EXPECT_EQ(client.keys[4].key, LogicalKey::shift);
  EXPECT_EQ(client.keys[4].modifiers, shiftModifier) << "pressing Shift reports Shift held";
  ASSERT_EQ(client.pointers.size(), 1u) << "a notch is a press; its release says nothing";
  EXPECT_EQ(client.pointers[0].phase, PointerPhase::scroll);
  EXPECT_EQ(client.pointers[0].position, Offset(30, 40));
  EXPECT_GT(client.pointers[0].scrollDelta.dy, 0);

  // Losing the focus releases what is held.
  client.keys.clear();
  XEvent focusOut = event(FocusOut);
  focusOut.xfocus.mode = NotifyNormal;
  focusOut.xfocus.detail = NotifyNonlinear;
  queue({focusOut});
  client.due.reset();
  EXPECT_EQ(view->pump(&quit), -1) << "an idle loop waits for the next event";
  ASSERT_EQ(client.keys.size(), 2u) << "Escape and Shift were held";
  for (const KeyEvent& k : client.keys) EXPECT_EQ(k.phase, KeyPhase::up);
  EXPECT_TRUE(client.keys[0].key == LogicalKey::shift || client.keys[1].key == LogicalKey::shift);

  queue({closeRequest()});
  view->pump(&quit);
  EXPECT_TRUE(quit);

  // Alt+F4 is a close request too, not a key for the engine.
  quit = false;
  client.keys.clear();
  queue({key(KeyPress, XK_F4, Mod1Mask)});
  view->pump(&quit);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(client.keys.empty());
}

TEST_P(X11ViewTest, AFrameGoesUpOnceOnlyWhileShownAndExposesAreAnsweredFromTheLastFrame) {
  client.painter = view.get();
  client.frameWanted = true;
  view->pump(&quit);
  EXPECT_EQ(client.frames, 1);
  EXPECT_EQ(view->uploads(), 0) << "nothing goes to a hidden window";
  EXPECT_EQ(view->sharesMemory(), GetParam());

  show();
  EXPECT_EQ(view->uploads(), 1) << "showing exposes the window: the last frame goes up";
  EXPECT_EQ(windowPixel(5, 7), client.pattern(5, 7) & 0xffffff);
  EXPECT_EQ(windowPixel(199, 99), client.pattern(199, 99) & 0xffffff);

  // Something spoils the window and the server asks for it again: the same frame goes up,
  // nothing is painted anew.
  GC gc = XCreateGC(display, view->window(), 0, nullptr);
  XFillRectangle(display, view->window(), gc, 0, 0, 50, 50);
  XFreeGC(display, gc);
  XClearArea(display, view->window(), 0, 0, 50, 50, True);
  settle();
  EXPECT_EQ(client.frames, 1);
  EXPECT_EQ(view->uploads(), 2);
  EXPECT_EQ(windowPixel(5, 7), client.pattern(5, 7) & 0xffffff);

  // Growing exposes the new part: it goes up with the one frame the resize causes.
  XResizeWindow(display, view->window(), 260, 130);
  settle();
  EXPECT_EQ(client.frames, 2);
  EXPECT_EQ(view->uploads(), 3);
  EXPECT_EQ(windowPixel(250, 120), client.pattern(250, 120) & 0xffffff);
  XResizeWindow(display, view->window(), 120, 60);
  settle();
  EXPECT_EQ(client.frames, 3);
  EXPECT_EQ(view->uploads(), 4);

  // A frame painted while the window is hidden waits for the window to come back.
  XUnmapWindow(display, view->window());
  settle();
  client.tint = 0x80;
  client.frameWanted = true;
  view->pump(&quit);
  EXPECT_EQ(client.frames, 4);
  EXPECT_EQ(view->uploads(), 4);
  show();
  EXPECT_EQ(view->uploads(), 5);
  EXPECT_EQ(windowPixel(3, 3), client.pattern(3, 3) & 0xffffff);
  EXPECT_FALSE(quit);
}

TEST_P(X11ViewTest, AWindowOfMoreThanTwoGibibytesOfPixelsGetsAFrameItCanAfford) {
  client.painter = view.get();
  show();
  // 23200 x 23200 pixels take 2.15 GB at four bytes each.
  XMoveResizeWindow(display, view->window(), 0, 0, 23200, 23200);
  settle();
  const FrameSize affordable = affordableFrameSize(23200, 23200);
  EXPECT_LE(size_t(affordable.width) * size_t(affordable.height), kMaxFramePixels);
  EXPECT_EQ(view->metrics().physicalSize, Size(affordable.width, affordable.height));
  EXPECT_EQ(client.frames, 2);
  EXPECT_EQ(windowPixel(10, 20), client.pattern(10, 20) & 0xffffff);

  // Back to an ordinary size, the whole window is a frame again.
  XResizeWindow(display, view->window(), 200, 100);
  settle();
  EXPECT_EQ(view->metrics().physicalSize, Size(200, 100));
  EXPECT_EQ(windowPixel(150, 90), client.pattern(150, 90) & 0xffffff);
  EXPECT_FALSE(quit);
}

TEST_P(X11ViewTest, WaitSleepsUntilTheServerSendsSomethingOrAWakeIsRequested) {
  // Each wait below would sleep for ever if it missed what it waits for: the test would hang.
  view->requestWake();
  view->wait(-1);
  EXPECT_EQ(view->pump(&quit), -1) << "the wake was for one turn";

  Display* other = nullptr;
  for (int attempt = 0; attempt < 5 && !other; ++attempt) other = XOpenDisplay(nullptr);  // see openDisplay()
  ASSERT_NE(other, nullptr);
  XEvent close = closeRequest();
  close.xany.display = other;
  XSendEvent(other, view->window(), False, NoEventMask, &close);
  XFlush(other);
  view->wait(-1);
  view->pump(&quit);
  EXPECT_TRUE(quit);
  XCloseDisplay(other);

  // `kill` asks to close as well, waking the wait (unless whoever started the test chose to
  // ignore the signal: then the view leaves it alone).
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  if (action.sa_handler == SIG_IGN) return;
  quit = false;
  raise(SIGTERM);
  view->wait(-1);
  view->pump(&quit);
  EXPECT_TRUE(quit);
}

// The window system's side of the platform: lifecycle, cursor and clipboard. Nothing here
// depends on how frames go up.
class X11ViewPlatform : public X11ViewTest {
 protected:
  class StateLog final : public AppLifecycleObserver {
   public:
    void didChangeAppLifecycleState(AppLifecycleState s) override { seen.push_back(s); }
    std::vector<AppLifecycleState> seen;
  };
};
INSTANTIATE_TEST_SUITE_P(Window, X11ViewPlatform, ::testing::Values(true));

// Xvfb runs no window manager: the test sends the iconify request a client sends (to the
// root, where a manager would pick it up) and then does what a manager does with it, by the
// older WM_STATE or by _NET_WM_STATE. The server's events that follow are real.
TEST_P(X11ViewPlatform, MinimisingAndRestoringPassThroughTheStatesBetween) {
  using S = AppLifecycleState;
  enum class ManagerState { wmState, netWmState, longNetWmState };
  for (ManagerState way : {ManagerState::wmState, ManagerState::netWmState, ManagerState::longNetWmState}) {
    SCOPED_TRACE(int(way));
    StateLog log;
    client.lifecycle.addObserver(log);
    show();
    const Window w = view->window();
    XSetInputFocus(display, w, RevertToPointerRoot, CurrentTime);
    settle();
    ASSERT_TRUE(log.seen.empty()) << "shown and focused is where it started";

    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const Atom netState = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    // A manager may list many states; hidden comes after a hundred others here.
    std::vector<Atom> states(way == ManagerState::longNetWmState ? 100 : 0,
                             XInternAtom(display, "_NET_WM_STATE_STICKY", False));
    auto setManagerState = [&](bool iconic) {
      if (way != ManagerState::wmState) {
        std::vector<Atom> list = states;
        if (iconic) list.push_back(hidden);
        XChangeProperty(display, w, netState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
      } else {
        const long state[2] = {iconic ? IconicState : NormalState, 0};
        XChangeProperty(display, w, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
      }
    };
    XIconifyWindow(display, w, DefaultScreen(display));
    setManagerState(true);
    XUnmapWindow(display, w);
    settle();
    EXPECT_EQ(log.seen, (std::vector<S>{S::inactive, S::hidden, S::paused}));

    log.seen.clear();
    XMapWindow(display, w);
    setManagerState(false);
    XSync(display, False);
    XSetInputFocus(display, w, RevertToPointerRoot, CurrentTime);
    settle();
    EXPECT_EQ(log.seen, (std::vector<S>{S::hidden, S::inactive, S::resumed}));
    client.lifecycle.removeObserver(log);
  }
}

// Any client can send the window an event of any kind (XSendEvent); the server marks it as
// sent. None of these may resize the frame, hide or show the window, or show frames in a
// window that is not shown: each row starts with the window shown (or withdrawn), and after
// the event the view reports nothing and a frame goes up only where the window is shown.
TEST_P(X11ViewPlatform, EventsAnotherClientSendsNeitherResizeNorShowNorHide) {
  client.painter = view.get();
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window w = view->window();
  struct Case {
    const char* name;
    bool shown;
    int type;
    long mask;
    std::function<void(XEvent&)> fill;
  };
  const Case cases[] = {
      {"a resize to nothing", true, ConfigureNotify, StructureNotifyMask,
       [&](XEvent& e) {
         e.xconfigure.event = e.xconfigure.window = w;
         e.xconfigure.width = e.xconfigure.height = 0;
       }},
      {"a resize to the largest size", true, ConfigureNotify, StructureNotifyMask,
       [&](XEvent& e) {
         e.xconfigure.event = e.xconfigure.window = w;
         e.xconfigure.width = e.xconfigure.height = 65535;
       }},
      {"an unmap", true, UnmapNotify, StructureNotifyMask, [&](XEvent& e) { e.xunmap.event = e.xunmap.window = w; }},
      {"a map of a withdrawn window", false, MapNotify, StructureNotifyMask,
       [&](XEvent& e) { e.xmap.event = e.xmap.window = w; }},
      {"an expose of a withdrawn window", false, Expose, ExposureMask,
       [&](XEvent& e) {
         e.xexpose.window = w;
         e.xexpose.width = 50;
         e.xexpose.height = 50;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show();
    if (!c.shown) {
      XUnmapWindow(display, view->window());
      settle();
    }
    StateLog log;
    client.lifecycle.addObserver(log);
    client.metrics.clear();
    const int uploads = view->uploads();

    XEvent e{};
    e.type = c.type;
    c.fill(e);
    XSendEvent(other, w, False, c.mask, &e);
    XSync(other, False);
    settle();
    client.frameWanted = true;
    settle();

    EXPECT_TRUE(client.metrics.empty());
    EXPECT_EQ(view->metrics().physicalSize, Size(200, 100));
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(view->uploads(), uploads + (c.shown ? 1 : 0));
    client.lifecycle.removeObserver(log);
  }
  XCloseDisplay(other);
}

// The window's origin on the screen is asked of the server once after each report that it may
// have moved: its own move, a reparenting, and the report a window manager sends when it moves
// its frame (whose coordinates are the manager's word, not the server's).
TEST_P(X11ViewPlatform, TheScreenOriginIsAskedOfTheServerOnceAfterEachMove) {
  show();
  const Window w = view->window();
  XMoveWindow(display, w, 30, 40);
  settle();
  EXPECT_EQ(view->screenOrigin(), Offset(30, 40));
  const unsigned long next = NextRequest(display);
  EXPECT_EQ(view->screenOrigin(), Offset(30, 40));
  EXPECT_EQ(NextRequest(display), next) << "asked again with no move in between";

  // Another client plays a window manager with a frame around the window.
  Display* manager = XOpenDisplay(nullptr);
  ASSERT_NE(manager, nullptr);
  const Window frame = XCreateSimpleWindow(manager, DefaultRootWindow(manager), 100, 100, 300, 200, 0, 0, 0);
  XMapWindow(manager, frame);
  XReparentWindow(manager, w, frame, 5, 7);
  XSync(manager, False);
  settle();
  EXPECT_EQ(view->screenOrigin(), Offset(105, 107));

  XMoveWindow(manager, frame, 200, 150);
  XEvent moved{};
  moved.type = ConfigureNotify;
  moved.xconfigure.event = moved.xconfigure.window = w;
  moved.xconfigure.x = moved.xconfigure.y = -1;  // not what the origin is taken from
  moved.xconfigure.width = 200;
  moved.xconfigure.height = 100;
  XSendEvent(manager, w, False, StructureNotifyMask, &moved);
  XSync(manager, False);
  settle();
  EXPECT_EQ(view->screenOrigin(), Offset(205, 157));

  XReparentWindow(manager, w, DefaultRootWindow(manager), 0, 0);
  XDestroyWindow(manager, frame);
  XCloseDisplay(manager);
}

// Whether a frame put from shared memory is still being read, as the server reports it: a
// report another client sends (the same event type, marked as sent) counts for nothing.
TEST(X11FramePresenter, OnlyTheServersReportEndsAPut) {
  if (!haveDisplay()) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!XQueryExtension(display, "MIT-SHM", &opcode, &firstEvent, &firstError)) {
    XCloseDisplay(display);
    GTEST_SKIP() << "the X server shares no memory";
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 64, 32, 0, 0, 0);
  {
    X11FramePresenter presenter(display, window, DefaultVisual(display, screen), DefaultDepth(display, screen), true);
    uint32_t* memory = presenter.frameMemory(64, 32);
    ASSERT_NE(memory, nullptr);
    if (presenter.sharesMemory()) {
      PixelBuffer frame;
      frame.useMemory(memory, 64, 32);
      presenter.present(frame, 0, 0, 64, 32);
      EXPECT_EQ(presenter.unfinishedPuts(), 1);

      XEvent forged{};
      forged.type = firstEvent;  // ShmCompletion
      forged.xany.send_event = True;
      forged.xany.display = display;
      forged.xany.window = window;
      EXPECT_TRUE(presenter.handleEvent(forged)) << "taken, so that nothing else reads it";
      EXPECT_EQ(presenter.unfinishedPuts(), 1);

      presenter.finishReading();
      EXPECT_EQ(presenter.unfinishedPuts(), 0);
    }
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

TEST_P(X11ViewPlatform, EveryCursorShapeIsDefinedWithoutAnError) {
  show();
  testing::internal::CaptureStderr();
  for (MouseCursor shape : {MouseCursor::click, MouseCursor::text, MouseCursor::forbidden, MouseCursor::none,
                            MouseCursor::basic, MouseCursor::defer, MouseCursor::click}) {
    view->setMouseCursor(shape);
  }
  XSync(display, False);
  settle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the view reports X errors on stderr";
}

// Another client owns the clipboard and answers (or not) the view's question for its targets.
class ClipboardOwner {
 public:
  static constexpr char kOtherProperty[] = "VE_TEST_OTHER_PROPERTY";
  // `otherProperty`: the targets go into a property of the owner's choosing, which it names.
  enum class Reply { targets, refuse, silent, otherProperty };
  explicit ClipboardOwner(std::vector<const char*> targets, Reply reply = Reply::targets)
      : display_(XOpenDisplay(nullptr)), reply_(reply) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    for (const char* t : targets) targets_.push_back(XInternAtom(display_, t, False));
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(display_, False);
  }
  ~ClipboardOwner() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  // Answers the requests that have arrived.
  void serve() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type != SelectionRequest || reply_ == Reply::silent) continue;
      const XSelectionRequestEvent& r = e.xselectionrequest;
      XEvent notify{};
      notify.xselection.type = SelectionNotify;
      notify.xselection.requestor = r.requestor;
      notify.xselection.selection = r.selection;
      notify.xselection.target = r.target;
      notify.xselection.time = r.time;
      notify.xselection.property = None;
      if (reply_ == Reply::targets || reply_ == Reply::otherProperty) {
        const Atom property = reply_ == Reply::targets ? r.property : XInternAtom(display_, kOtherProperty, False);
        XChangeProperty(display_, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets_.data()), int(targets_.size()));
        notify.xselection.property = property;
      }
      XSendEvent(display_, r.requestor, False, 0, &notify);
      XFlush(display_);
    }
  }

 private:
  Display* display_;
  Window window_ = 0;
  Reply reply_;
  std::vector<Atom> targets_;
};

const char* answerName(std::optional<ClipboardAnswer> a) {
  if (!a) return "none";
  return *a == ClipboardAnswer::hasText ? "text" : *a == ClipboardAnswer::noText ? "no text" : "failed";
}

TEST_P(X11ViewPlatform, TheClipboardOwnerIsAskedForItsTargetsWithoutWaiting) {
  view = X11View::create(50, 50, {.shareMemory = false, .clipboardTimeoutMs = 50});
  ASSERT_NE(view, nullptr);
  display = view->display();
  view->setClient(&client);
  std::vector<const char*> manyTargets(1500, "image/png");
  manyTargets.push_back("UTF8_STRING");
  struct Case {
    const char* name;
    std::vector<const char*> targets;
    ClipboardOwner::Reply reply;
    const char* expected;
  };
  const Case cases[] = {
      {"UTF-8 text", {"TARGETS", "UTF8_STRING", "TEXT"}, ClipboardOwner::Reply::targets, "text"},
      {"Latin-1 text", {"TARGETS", "STRING"}, ClipboardOwner::Reply::targets, "text"},
      {"MIME text", {"TARGETS", "text/plain;charset=utf-8"}, ClipboardOwner::Reply::targets, "text"},
      {"an image only", {"TARGETS", "image/png"}, ClipboardOwner::Reply::targets, "no text"},
      {"an owner that refuses", {}, ClipboardOwner::Reply::refuse, "failed"},
      {"an owner that never answers", {}, ClipboardOwner::Reply::silent, "failed"},
      {"an owner that answers in a property of its own", {"TARGETS", "UTF8_STRING"},
       ClipboardOwner::Reply::otherProperty, "failed"},
      {"more targets than 4 KiB hold", manyTargets, ClipboardOwner::Reply::targets, "text"},
  };
  // Whether the view's window has the property now.
  auto has = [&](const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, view->window(), XInternAtom(display, property, False), 0, 0, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != None;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardOwner owner(c.targets, c.reply);
    std::optional<ClipboardAnswer> answer;
    size_t pointersBeforeAnswer = 0;
    client.pointers.clear();
    ASSERT_TRUE(view->queryClipboardHasText([&](ClipboardAnswer a) {
      answer = a;
      pointersBeforeAnswer = client.pointers.size();
    }));
    EXPECT_FALSE(answer) << "never inside the call";
    // Input that is already queued when the reply is read goes first.
    owner.serve();
    XSync(display, False);
    queue({motion(5, 5)});
    for (int turn = 0; turn < 500 && !answer; ++turn) {
      owner.serve();
      const int wait = view->pump(&quit);
      view->wait(std::min(wait < 0 ? 10 : wait, 10));
    }
    EXPECT_STREQ(answerName(answer), c.expected);
    EXPECT_EQ(pointersBeforeAnswer, 1u);
    XSync(display, False);
    EXPECT_FALSE(has("VE_CLIPBOARD_TARGETS")) << "the answer is left on the window";
    if (c.reply == ClipboardOwner::Reply::otherProperty) {
      EXPECT_TRUE(has(ClipboardOwner::kOtherProperty)) << "a property the view did not ask for is not its to delete";
      XDeleteProperty(display, view->window(), XInternAtom(display, ClipboardOwner::kOtherProperty, False));
    }
  }
  // Nobody owns the clipboard: no text, answered in the next pump.
  XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), None, CurrentTime);
  std::optional<ClipboardAnswer> answer;
  view->queryClipboardHasText([&](ClipboardAnswer a) { answer = a; });
  EXPECT_FALSE(answer);
  view->pump(&quit);
  EXPECT_STREQ(answerName(answer), "no text");
}

TEST(X11ViewSignals, SignalsEndTheProgramAgainOnceNoViewIsOpen) {
  if (!haveDisplay()) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  if (before.sa_handler != SIG_DFL) GTEST_SKIP() << "SIGTERM is not at its default action here";
  {
    std::unique_ptr<X11View> view = X11View::create(20, 20);
    ASSERT_NE(view, nullptr);
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_DFL);
    raise(SIGTERM);
    bool quit = false;
    view->pump(&quit);
    EXPECT_TRUE(quit);
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// The whole host path through the C interface, as the Linux host takes it.
TEST(X11HostPath, EngineAndViewControllerThroughTheCInterface) {
  if (!haveDisplay()) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
  VeEngineProperties props{};
  EXPECT_EQ(VeEngineCreate(nullptr), nullptr);
  props.aot_library_path = "no_such_folder/app.so";
  testing::internal::CaptureStderr();
  EXPECT_EQ(VeEngineCreate(&props), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot load the UI program"), std::string::npos);
  // A controller that cannot be made still takes the engine (a leak would show in the
  // sanitizer build).
  props.aot_library_path = VE_TEST_PROGRAM;
  EXPECT_EQ(VeViewControllerCreate(0, 48, VeEngineCreate(&props)), nullptr);
  EXPECT_EQ(VeViewControllerCreate(64, 48, nullptr), nullptr);

  const char* args[] = {"--flag", "two words"};
  props.entry_point_argc = 2;
  props.entry_point_argv = args;
  VeViewControllerRef controller = VeViewControllerCreate(64, 48, VeEngineCreate(&props));
  ASSERT_NE(controller, nullptr);
  VeEngineRef engine = VeViewControllerGetEngine(controller);
  EXPECT_EQ(fromHandle(engine)->arguments(), (std::vector<std::string>{"--flag", "two words"}));
  VeViewRef view = VeViewControllerGetView(controller);
  const unsigned long window = VeViewGetX11Window(view);
  ASSERT_NE(window, 0u);
  VeViewSetTitle(view, "T\xC3\xADtulo");
  Display* display = static_cast<X11View*>(fromHandle(view))->display();
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
    SCOPED_TRACE(property);
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                                 AnyPropertyType, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "T\xC3\xADtulo");
    EXPECT_EQ(type, XInternAtom(display, "UTF8_STRING", False));
    XFree(data);
  }

  struct Shown {
    int count = 0;
    VeViewRef view;
  } shown{0, view};
  VeEngineSetNextFrameCallback(
      engine,
      [](void* data) {
        auto* s = static_cast<Shown*>(data);
        ++s->count;
        VeViewShow(s->view);
      },
      &shown);
  VeViewControllerForceRedraw(controller);
  bool quit = false;
  VeViewControllerPump(controller, &quit);
  XSync(display, False);  // the server has answered the showing with an expose
  VeViewControllerPump(controller, &quit);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(fromHandle(engine)->presentedFrameCount(), 1);
  EXPECT_EQ(static_cast<X11View*>(fromHandle(view))->uploads(), 1);
  EXPECT_FALSE(quit);
  VeViewControllerDestroy(controller);
  VeViewControllerDestroy(nullptr);
}

}  // namespace x11_view_test
}  // namespace ve
