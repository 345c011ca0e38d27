// Whether assistive technology is on, read from a stand-in for the accessibility bus launcher on
// a private session bus: at the start, when the launcher says it changed, and when the launcher
// comes later.
#include "engine/embedding/x11/atspi_status.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/embedding/x11/private_bus_for_tests.h"

namespace ve {
namespace atspi_status_test {

// org.a11y.Bus as far as the status goes: GetAll of org.a11y.Status, GetAddress, and
// PropertiesChanged when told; it answers on a thread of its own.
class FakeLauncher {
 public:
  FakeLauncher(const std::string& address, bool enabled)
      : enabled_(enabled), service_(address, "org.a11y.Bus", &FakeLauncher::handle, this) {}
  bool running() const { return service_.running(); }

  // Says that IsEnabled changed; the value goes with the next GetAll, as readers re-read.
  void setEnabled(bool enabled) {
    enabled_ = enabled;
    DBusMessage* signal = dbus_message_new_signal("/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "PropertiesChanged");
    DBusMessageIter it, changed, invalidated;
    const char* interface = "org.a11y.Status";
    dbus_message_iter_init_append(signal, &it);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &interface);
    dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &changed);
    dbus_message_iter_close_container(&it, &changed);
    dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &invalidated);
    dbus_message_iter_close_container(&it, &invalidated);
    service_.send(signal);
  }

 private:
  static DBusHandlerResult handle(DBusConnection* connection, DBusMessage* message, void* self) {
    auto* launcher = static_cast<FakeLauncher*>(self);
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "GetAll")) {
      reply = dbus_message_new_method_return(message);
      DBusMessageIter it, array, entry, variant;
      dbus_message_iter_init_append(reply, &it);
      dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &array);
      for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
        dbus_bool_t value = std::string(name) == "IsEnabled" && launcher->enabled_ ? TRUE : FALSE;
        dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &value);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&array, &entry);
      }
      dbus_message_iter_close_container(&it, &array);
    } else if (dbus_message_is_method_call(message, "org.a11y.Bus", "GetAddress")) {
      reply = dbus_message_new_method_return(message);
      const char* address = "unix:path=/tmp/accessibility";
      dbus_message_append_args(reply, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID);
    } else {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }

  std::atomic<bool> enabled_;
  testing_support::BusServiceForTests service_;  // last: its thread stops first
};

// Waits on the status's fd and dispatches until it says `enabled`; false after a generous
// deadline (a failure, never a measure of speed).
bool becomes(AtspiStatus& status, bool enabled) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (status.enabled() != enabled && std::chrono::steady_clock::now() < deadline) {
    pollfd p{status.fd(), POLLIN, 0};
    if (!status.hasPending()) poll(&p, 1, 100);
    status.dispatch();
  }
  return status.enabled() == enabled;
}

TEST(AtspiStatus, FollowsTheLauncherWithoutStartingIt) {
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  {
    // Nobody there: off, and nothing waits for an answer.
    AtspiStatus status(bus.address());
    EXPECT_FALSE(status.enabled());
    EXPECT_GE(status.fd(), 0);
    EXPECT_EQ(status.busAddress(), "");

    // A launcher that comes later with assistive technology on.
    FakeLauncher launcher(bus.address(), true);
    ASSERT_TRUE(launcher.running());
    EXPECT_TRUE(becomes(status, true));
    EXPECT_EQ(status.busAddress(), "unix:path=/tmp/accessibility");
  }
  // A launcher that is there from the start: its answer comes with the loop, not in the
  // constructor, which waits for nothing.
  FakeLauncher launcher(bus.address(), true);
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

}  // namespace atspi_status_test
}  // namespace ve
