// The desktop's colour scheme against a private session bus with a small stand-in for the
// desktop portal, and the X11 view following it (under Xvfb).
#include "engine/embedding/linux/dbus/desktop_color_scheme.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/embedding/linux/dbus/bus_for_tests.h"
#include "engine/embedding/linux/x11/x11_view.h"

namespace ve {
namespace desktop_color_scheme_test {

using testing_support::BusPeerForTests;
using testing_support::PrivateBus;

constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kColorScheme[] = "color-scheme";

// How the stand-in portal answers Read for the colour scheme; `held`: twice wrapped, once told.
enum class Answer { twiceWrapped, onceWrapped, notFound, text, held };

// The desktop portal's settings, as far as the colour scheme goes: it answers Read on a
// thread of its own and sends SettingChanged when told.
class FakePortal {
 public:
  FakePortal(const std::string& address, Answer answer, uint32_t scheme)
      : answer_(answer), scheme_(scheme), service_(address, "org.freedesktop.portal.Desktop", &FakePortal::handle, this) {}
  ~FakePortal() {
    if (held_) dbus_message_unref(held_);
  }
  bool running() const { return service_.running(); }

  // Answers the Read it holds (Answer::held), once it has one.
  void release() {
    for (int i = 0; i < 1000 && !held_; ++i) usleep(10000);
    if (!held_) return;
    answer_ = Answer::twiceWrapped;
    service_.send(answerTo(held_));
  }

  void emit(const char* ns, const char* key, uint32_t value) {
    DBusMessage* signal =
        dbus_message_new_signal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    DBusMessageIter it, variant;
    dbus_message_iter_init_append(signal, &it);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &ns);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &value);
    dbus_message_iter_close_container(&it, &variant);
    service_.send(signal);
  }

 private:
  static DBusHandlerResult handle(DBusConnection* connection, DBusMessage* message, void* self) {
    if (!dbus_message_is_method_call(message, "org.freedesktop.portal.Settings", "Read")) {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    auto* portal = static_cast<FakePortal*>(self);
    if (portal->answer_ == Answer::held) {
      if (!portal->held_) portal->held_ = dbus_message_ref(message);
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    DBusMessage* reply = portal->answerTo(message);
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }

  DBusMessage* answerTo(DBusMessage* message) {
    FakePortal* portal = this;
    const char* ns = "";
    const char* key = "";
    dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    DBusMessage* reply = nullptr;
    if (portal->answer_ == Answer::notFound || std::string(ns) != kAppearance || std::string(key) != kColorScheme) {
      reply = dbus_message_new_error(message, "org.freedesktop.portal.Error.NotFound", "no such setting");
    } else {
      reply = dbus_message_new_method_return(message);
      DBusMessageIter it, outer, inner;
      dbus_message_iter_init_append(reply, &it);
      if (portal->answer_ == Answer::twiceWrapped) {
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "v", &outer);
        dbus_message_iter_open_container(&outer, DBUS_TYPE_VARIANT, "u", &inner);
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_UINT32, &portal->scheme_);
        dbus_message_iter_close_container(&outer, &inner);
      } else if (portal->answer_ == Answer::onceWrapped) {
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &outer);
        dbus_message_iter_append_basic(&outer, DBUS_TYPE_UINT32, &portal->scheme_);
      } else {
        const char* text = "dark";
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "s", &outer);
        dbus_message_iter_append_basic(&outer, DBUS_TYPE_STRING, &text);
      }
      dbus_message_iter_close_container(&it, &outer);
    }
    return reply;
  }

  std::atomic<Answer> answer_;
  uint32_t scheme_;
  std::atomic<DBusMessage*> held_ = nullptr;
  testing_support::BusServiceForTests service_;  // last: its thread stops first
};

// Waits on the connection as an event loop would, then handles what came. The bound guards
// against a hang where something is expected; where nothing is, it is how long a wrongly
// delivered signal gets to show up (a slow machine can only make that check pass, not fail).
// Dispatches what the bus sends until the brightness changes or `boundMs` pass. Other
// messages (replies, the bus's own signals) may arrive first, so one wake is not enough.
bool waitAndDispatch(DesktopColorScheme& scheme, int boundMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    if (scheme.dispatch()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || scheme.fd() < 0) return false;
    if (!scheme.hasPending()) {
      pollfd p{scheme.fd(), POLLIN, 0};
      poll(&p, 1, int(left.count()));
    }
  }
}

class DesktopColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (bus.address().empty()) GTEST_SKIP() << "needs dbus-daemon (scripts/setup.sh)";
  }
  PrivateBus bus;
};

TEST_F(DesktopColorSchemeTest, ReadsThePreferenceAtStartAndAnythingElseIsLight) {
  struct Case {
    Answer answer;
    uint32_t scheme;
    Brightness expected;
  };
  const Case cases[] = {
      {Answer::twiceWrapped, 1, Brightness::dark},  {Answer::onceWrapped, 1, Brightness::dark},
      {Answer::twiceWrapped, 2, Brightness::light}, {Answer::twiceWrapped, 0, Brightness::light},
      {Answer::twiceWrapped, 7, Brightness::light}, {Answer::notFound, 1, Brightness::light},
      {Answer::text, 1, Brightness::light},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << int(c.answer) << ", scheme " << c.scheme);
    FakePortal portal(bus.address(), c.answer, c.scheme);
    ASSERT_TRUE(portal.running());
    DesktopColorScheme scheme(bus.address());
    EXPECT_EQ(scheme.brightness(), c.expected);
    EXPECT_GE(scheme.fd(), 0);
  }
  // No portal on the bus at all.
  DesktopColorScheme scheme(bus.address());
  EXPECT_EQ(scheme.brightness(), Brightness::light);
}

TEST_F(DesktopColorSchemeTest, FollowsTheColorSchemeSignalOnlyAndOutlivesTheBus) {
  FakePortal portal(bus.address(), Answer::twiceWrapped, 2);
  ASSERT_TRUE(portal.running());
  DesktopColorScheme scheme(bus.address());
  ASSERT_EQ(scheme.brightness(), Brightness::light);

  portal.emit(kAppearance, kColorScheme, 1);
  EXPECT_TRUE(waitAndDispatch(scheme));
  EXPECT_EQ(scheme.brightness(), Brightness::dark);

  // Another key, or the same key of another namespace, leaves it alone.
  const std::pair<const char*, const char*> others[] = {{kAppearance, "accent-color"},
                                                       {"org.gnome.desktop.interface", kColorScheme}};
  for (const auto& [ns, key] : others) {
    portal.emit(ns, key, 2);
    EXPECT_FALSE(waitAndDispatch(scheme, 300)) << ns << " " << key;
    EXPECT_EQ(scheme.brightness(), Brightness::dark) << ns << " " << key;
  }

  portal.emit(kAppearance, kColorScheme, 0);
  EXPECT_TRUE(waitAndDispatch(scheme));
  EXPECT_EQ(scheme.brightness(), Brightness::light);

  // The bus going away leaves the last brightness and no descriptor that would wake every
  // wait at once.
  portal.emit(kAppearance, kColorScheme, 1);
  EXPECT_TRUE(waitAndDispatch(scheme));
  bus.stop();
  for (int i = 0; i < 100 && scheme.fd() >= 0; ++i) waitAndDispatch(scheme);
  EXPECT_EQ(scheme.fd(), -1);
  EXPECT_FALSE(scheme.hasPending());
  EXPECT_EQ(scheme.brightness(), Brightness::dark);
}

// Another peer on the session bus sends the program what the portal would, while the portal
// is slow to answer Read (later than the start's bounded wait): none of it counts, and the
// portal's late answer does.
TEST_F(DesktopColorSchemeTest, OnlyThePortalIsHeard) {
  FakePortal portal(bus.address(), Answer::held, 1);
  ASSERT_TRUE(portal.running());
  DesktopColorScheme scheme(bus.address());
  EXPECT_EQ(scheme.brightness(), Brightness::light) << "nothing answered within the start's wait";

  BusPeerForTests peer(bus.address());
  ASSERT_TRUE(peer.connected());
  const std::vector<std::string> targets = peer.others();
  auto settingChanged = [] {
    DBusMessage* m =
        dbus_message_new_signal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    DBusMessageIter it, variant;
    const char* ns = kAppearance;
    const char* key = kColorScheme;
    const uint32_t dark = 1;
    dbus_message_iter_init_append(m, &it);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &ns);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &dark);
    dbus_message_iter_close_container(&it, &variant);
    return m;
  };
  struct Forged {
    const char* name;
    std::function<void()> send;
  };
  const Forged cases[] = {
      {"SettingChanged straight to the program", [&] { peer.sendTo(targets, settingChanged()); }},
      {"SettingChanged to everyone", [&] { peer.broadcast(settingChanged()); }},
      {"'dark' answering every serial a Read can have",
       [&] {
         for (uint32_t serial = 1; serial <= 64; ++serial) {
           DBusMessage* reply = BusPeerForTests::replyTo(serial);
           DBusMessageIter it, variant;
           const uint32_t dark = 1;
           dbus_message_iter_init_append(reply, &it);
           dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &variant);
           dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &dark);
           dbus_message_iter_close_container(&it, &variant);
           peer.sendTo(targets, reply);
         }
       }},
  };
  for (const Forged& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    bool changed = false;
    for (const std::string& target : targets) {
      ASSERT_TRUE(peer.roundTrip(target, [&] { changed |= scheme.dispatch(); }));
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(scheme.brightness(), Brightness::light);
  }

  portal.release();
  EXPECT_TRUE(waitAndDispatch(scheme));
  EXPECT_EQ(scheme.brightness(), Brightness::dark);
}

TEST(DesktopColorScheme, WithoutABusItIsLightAndHasNothingToWaitOn) {
  DesktopColorScheme scheme("unix:path=/nonexistent/bus");
  EXPECT_EQ(scheme.brightness(), Brightness::light);
  EXPECT_EQ(scheme.fd(), -1);
  EXPECT_FALSE(scheme.hasPending());
  EXPECT_FALSE(scheme.dispatch());
}

class BrightnessRecorder final : public PlatformViewClient {
 public:
  void viewMetricsChanged(const ViewMetrics& m) override { metrics.push_back(m); }
  void viewPointerEvent(const PointerEvent&) override {}
  void viewKeyEvent(const KeyEvent&) override {}
  std::optional<Duration> runDueWork() override { return std::nullopt; }
  std::vector<ViewMetrics> metrics;
};

TEST_F(DesktopColorSchemeTest, TheX11ViewStartsWithThePreferenceAndWakesForItsChange) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "needs an X display (the test command runs the tests under Xvfb)";
  FakePortal portal(bus.address(), Answer::twiceWrapped, 1);
  ASSERT_TRUE(portal.running());
  std::unique_ptr<X11View> view = X11View::create(120, 80, {.sessionBusAddress = bus.address()});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->metrics().platformBrightness, Brightness::dark);
  BrightnessRecorder client;
  view->setClient(&client);
  bool quit = false;
  int wait = view->pump(&quit);
  ASSERT_EQ(wait, -1) << "idle: nothing but an event may wake the loop";
  client.metrics.clear();

  portal.emit(kAppearance, kColorScheme, 2);
  // An idle loop sleeps with no deadline: only the bus's message can end the wait. Should it
  // not, the alarm ends the test program instead of leaving it hanging.
  alarm(60);
  for (int turn = 0; turn < 20 && client.metrics.empty(); ++turn) {
    view->wait(-1);
    view->pump(&quit);
  }
  alarm(0);
  ASSERT_EQ(client.metrics.size(), 1u);
  EXPECT_EQ(client.metrics[0].platformBrightness, Brightness::light);
  EXPECT_EQ(view->metrics().platformBrightness, Brightness::light);
}

}  // namespace desktop_color_scheme_test
}  // namespace ve
