// Whether assistive technology is on, read from a stand-in for the accessibility bus launcher on
// a private session bus: at the start, when the launcher says it changed, when the launcher
// comes later, and never from another peer that speaks as if it were the launcher or the bus.
#include "engine/embedding/linux/atspi/atspi_status.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/embedding/linux/dbus/bus_for_tests.h"

namespace ve {
namespace atspi_status_test {

using testing_support::AccessibilityLauncherForTests;
using testing_support::BusPeerForTests;
using testing_support::PrivateBus;

// Waits on the status's fd and dispatches until `done`; false after a generous deadline (a
// failure, never a measure of speed).
bool settles(AtspiStatus& status, const std::function<bool()>& done) {
  return testing_support::dispatchUntil(status, [&] { status.dispatch(); }, done);
}

bool becomes(AtspiStatus& status, bool enabled) {
  return settles(status, [&] { return status.enabled() == enabled; });
}

TEST(AtspiStatus, FollowsTheLauncherWithoutStartingIt) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  {
    // Nobody there: off, and nothing waits for an answer.
    AtspiStatus status(bus.address());
    EXPECT_FALSE(status.enabled());
    EXPECT_GE(status.fd(), 0);
    EXPECT_EQ(status.busAddress(), "");

    // A launcher that comes later with assistive technology on; the bus's address follows.
    AccessibilityLauncherForTests launcher(bus.address(), true);
    ASSERT_TRUE(launcher.running());
    EXPECT_TRUE(becomes(status, true));
    EXPECT_TRUE(settles(status, [&] { return !status.busAddress().empty(); }));
    EXPECT_EQ(status.busAddress(), "unix:path=/tmp/accessibility");
  }
  // A launcher that is there from the start: its answer comes with the loop, not in the
  // constructor, which waits for nothing.
  AccessibilityLauncherForTests launcher(bus.address(), true);
  ASSERT_TRUE(launcher.running());
  AtspiStatus status(bus.address());
  EXPECT_TRUE(becomes(status, true));
  launcher.setEnabled(false);
  EXPECT_TRUE(becomes(status, false));
  launcher.setEnabled(true);
  EXPECT_TRUE(becomes(status, true));
}

TEST(AtspiStatus, WithoutASessionBusItIsOff) {
  AtspiStatus status("unix:path=/nonexistent/bus");
  EXPECT_FALSE(status.enabled());
  EXPECT_EQ(status.fd(), -1);
  EXPECT_FALSE(status.dispatch());
}

// Another peer on the session bus sends the program what the launcher and the bus would:
// nothing of it may turn assistive technology off or make the status ask again. A question is
// on its way throughout (the launcher holds its answer), so a forged answer has one to match.
TEST(AtspiStatus, OnlyTheLauncherAndTheBusAreHeard) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  AccessibilityLauncherForTests launcher(bus.address(), true);
  ASSERT_TRUE(launcher.running());
  AtspiStatus status(bus.address());
  ASSERT_TRUE(becomes(status, true));
  launcher.hold();
  const int asked = launcher.getAllCalls() + 1;
  launcher.setEnabled(true);
  ASSERT_TRUE(settles(status, [&] { return launcher.getAllCalls() == asked; }));

  BusPeerForTests peer(bus.address());
  ASSERT_TRUE(peer.connected());
  const std::vector<std::string> targets = peer.others();
  auto propertiesChanged = [] {
    return std::vector<DBusMessage*>{testing_support::statusChangedSignal()};
  };
  auto launcherLeft = [&] {
    DBusMessage* m = dbus_message_new_signal(DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameOwnerChanged");
    const char* name = "org.a11y.Bus";
    const char* before = launcher.name();
    const char* after = "";
    dbus_message_append_args(m, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before, DBUS_TYPE_STRING, &after,
                             DBUS_TYPE_INVALID);
    return std::vector<DBusMessage*>{m};
  };
  auto offToEverySerial = [] {
    std::vector<DBusMessage*> replies;
    for (uint32_t serial = 1; serial <= 64; ++serial) {
      DBusMessage* reply = AccessibilityLauncherForTests::statusOf(nullptr, false);
      dbus_message_set_reply_serial(reply, serial);
      dbus_message_set_no_reply(reply, TRUE);
      replies.push_back(reply);
    }
    return replies;
  };
  struct Forged {
    const char* name;
    std::function<std::vector<DBusMessage*>()> messages;
  };
  const Forged cases[] = {
      {"answers of 'off' to every serial a question can have", offToEverySerial},
      {"the launcher's PropertiesChanged", propertiesChanged},
      {"the bus's NameOwnerChanged, the launcher gone", launcherLeft},
  };
  for (const Forged& c : cases) {
    SCOPED_TRACE(c.name);
    for (DBusMessage* m : c.messages()) peer.sendTo(targets, m);
    bool changed = false;
    for (const std::string& target : targets) {
      ASSERT_TRUE(peer.roundTrip(target, [&] { changed |= status.dispatch(); }));
    }
    EXPECT_FALSE(changed);
    EXPECT_TRUE(status.enabled());
    EXPECT_EQ(launcher.getAllCalls(), asked) << "the status asked the launcher again";
  }

  // The launcher's own answer and changes still count.
  launcher.release();
  launcher.setEnabled(false);
  EXPECT_TRUE(becomes(status, false));
}

}  // namespace atspi_status_test
}  // namespace ve
