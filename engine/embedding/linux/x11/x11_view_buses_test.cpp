// The X11 view with a bus that takes its connection and never answers (a hung daemon, or another
// program in its place): the session bus, or the accessibility bus the launcher names. The
// window maps and answers the window manager's ping all the while, and keeps its connections to
// the bus open, to take up the bus's features once it answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/linux/dbus/bus_for_tests.h"
#include "engine/embedding/linux/x11/x11_view.h"
#include "engine/runtime/event_loop.h"

#include <X11/Xlib.h>

namespace ve {
namespace x11_view_buses_test {

using testing_support::AccessibilityLauncherForTests;
using testing_support::PrivateBus;
using testing_support::SilentBusForTests;

// The engine's side, with a semantics tree for the accessibility bus.
class AccessibleClient final : public PlatformViewClient {
 public:
  void viewMetricsChanged(const ViewMetrics&) override {}
  void viewPointerEvent(const PointerEvent&) override {}
  void viewKeyEvent(const KeyEvent&) override {}
  std::optional<Duration> runDueWork() override { return std::nullopt; }
  AccessibilityBridge* accessibility() override { return &tree; }

  EventLoop loop{std::make_unique<FakeClock>()};
  AccessibilityBridge tree{loop};
};

TEST(X11ViewBuses, TheWindowMapsAndAnswersPingsWhileABusNeverAnswers) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
  struct Case {
    const char* name;
    bool silentSession;   // else the accessibility bus is the silent one
    size_t connections;  // the view's connections the silent bus takes
  };
  const Case cases[] = {
      {"the session bus", true, 2},  // the colour scheme's and the accessibility status's
      {"the accessibility bus", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SilentBusForTests silent;
    ASSERT_FALSE(silent.address().empty());
    PrivateBus session;
    std::optional<AccessibilityLauncherForTests> launcher;
    if (!c.silentSession) {
      ASSERT_FALSE(session.address().empty());
      launcher.emplace(session.address(), true, silent.address());
      ASSERT_TRUE(launcher->running());
    }
    AccessibleClient client;
    std::unique_ptr<X11View> view =
        X11View::create(120, 80, {.sessionBusAddress = c.silentSession ? silent.address() : session.address()});
    ASSERT_NE(view, nullptr);
    view->setClient(&client);
    view->show();

    // Another client plays the window manager: it watches the root, where answers to its
    // pings go.
    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const Window root = DefaultRootWindow(manager);
    XSelectInput(manager, root, SubstructureNotifyMask);
    XSync(manager, False);
    const Atom protocols = XInternAtom(manager, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(manager, "_NET_WM_PING", False);
    // Turns the view's loop until `done`; false after a generous deadline (a failure, never a
    // measure of speed).
    auto turnUntil = [&](const std::function<bool()>& done) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      bool quit = false;
      while (!done() && std::chrono::steady_clock::now() < deadline) {
        const int wait = view->pump(&quit);
        view->wait(wait < 0 ? 10 : std::min(wait, 10));
      }
      return done();
    };
    auto mapped = [&] {
      XWindowAttributes attributes{};
      return XGetWindowAttributes(manager, view->window(), &attributes) && attributes.map_state == IsViewable;
    };
    EXPECT_TRUE(turnUntil([&] { return silent.taken() >= c.connections && mapped(); }));

    XEvent question{};
    question.xclient.type = ClientMessage;
    question.xclient.window = view->window();
    question.xclient.message_type = protocols;
    question.xclient.format = 32;
    question.xclient.data.l[0] = long(ping);
    question.xclient.data.l[1] = 4242;
    question.xclient.data.l[2] = long(view->window());
    XSendEvent(manager, view->window(), False, NoEventMask, &question);
    XFlush(manager);
    bool answered = false;
    EXPECT_TRUE(turnUntil([&] {
      while (!answered && XPending(manager) > 0) {
        XEvent e;
        XNextEvent(manager, &e);
        answered = e.type == ClientMessage && e.xclient.window == root && e.xclient.message_type == protocols &&
                   e.xclient.data.l[0] == long(ping) && e.xclient.data.l[1] == 4242 &&
                   e.xclient.data.l[2] == long(view->window());
      }
      return answered;
    }));
    EXPECT_TRUE(silent.allStillOpen()) << "the view gave up on the bus instead of running without it for now";
    XCloseDisplay(manager);
  }
}

}  // namespace x11_view_buses_test
}  // namespace ve
