#include "engine/embedding/linux/atspi/atspi_status.h"

#include <dbus/dbus.h>

#include <string_view>

#include "engine/embedding/linux/dbus/bus_connection.h"
#include "engine/embedding/linux/dbus/session_bus_address.h"

namespace ve {
namespace {

constexpr char kLauncherName[] = "org.a11y.Bus";
constexpr char kLauncherPath[] = "/org/a11y/bus";
constexpr char kStatusInterface[] = "org.a11y.Status";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

// A call to the launcher that never starts it.
DBusMessage* launcherCall(const char* interface, const char* method) {
  DBusMessage* call = dbus_message_new_method_call(kLauncherName, kLauncherPath, interface, method);
  if (call) dbus_message_set_auto_start(call, FALSE);
  return call;
}

// Whether the properties GetAll answered with say that assistive technology is on.
bool enabledIn(DBusMessage* reply) {
  bool enabled = false;
  DBusMessageIter it, entries;
  if (!dbus_message_iter_init(reply, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY) return false;
  dbus_message_iter_recurse(&it, &entries);
  for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
    DBusMessageIter entry, variant;
    dbus_message_iter_recurse(&entries, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    const char* name = nullptr;
    dbus_message_iter_get_basic(&entry, &name);
    if (!dbus_message_iter_next(&entry) || dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) continue;
    dbus_bool_t value = FALSE;
    dbus_message_iter_get_basic(&variant, &value);
    const std::string_view key = name;
    if ((key == "IsEnabled" || key == "ScreenReaderEnabled") && value) enabled = true;
  }
  return enabled;
}

}  // namespace

bool AtspiStatus::handle(DBusMessage* message) {
  if (bus_->isReplyTo(message, readSerial_, kLauncherName)) {
    readSerial_ = 0;
    // No launcher answers with an error: nothing is enabled.
    enabled_ = dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN && enabledIn(message);
    return true;
  }
  if (bus_->isReplyTo(message, addressSerial_, kLauncherName)) {
    addressSerial_ = 0;
    const char* text = nullptr;
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) {
      busAddress_ = text;
    }
    return true;
  }
  if (dbus_message_is_signal(message, kPropertiesInterface, "PropertiesChanged") &&
      bus_->isSignalFromOwnerOf(message, kLauncherName)) {
    stale_ = true;
    return false;
  }
  const char* name = nullptr;
  if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") && BusConnection::isFromBus(message) &&
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) &&
      std::string_view(name) == kLauncherName) {
    // Another launcher may run another accessibility bus.
    stale_ = true;
    busAddress_.clear();
    addressSerial_ = 0;
    addressAsked_ = false;
  }
  return false;
}

AtspiStatus::AtspiStatus(const std::string& address)
    : BusClient(BusConnection::open(address.empty() ? sessionBusAddress() : address)) {
  if (!bus_) return;
  bus_->addHandler([this](DBusMessage* m) { return handle(m); });
  // Listening before reading: a change between the two is not lost.
  bus_->watchName(kLauncherName);
  bus_->listen({kLauncherName, kLauncherPath, kPropertiesInterface, "PropertiesChanged", {kStatusInterface}});
  read();
  if (!bus_->connected()) bus_.reset();
}

AtspiStatus::~AtspiStatus() = default;

void AtspiStatus::read() {
  stale_ = false;
  DBusMessage* call = launcherCall(kPropertiesInterface, "GetAll");
  if (!call) return;
  const char* interface = kStatusInterface;
  dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
  // The answer comes with a later dispatch(): nobody waits for it. A newer read wins.
  readSerial_ = bus_->send(call);
  dbus_message_unref(call);
}

void AtspiStatus::askAddress() {
  addressAsked_ = true;
  if (DBusMessage* call = launcherCall(kLauncherName, "GetAddress")) {
    addressSerial_ = bus_->send(call);
    dbus_message_unref(call);
  }
}

bool AtspiStatus::dispatch() {
  if (!bus_) return false;
  const bool before = enabled_;
  const std::string addressBefore = busAddress_;
  if (bus_->dispatch()) {
    if (stale_) read();
    // The address is asked for only while assistive technology is on (asking may start the
    // bus), once each time it comes on.
    if (!enabled_) addressAsked_ = false;
    if (enabled_ && busAddress_.empty() && !addressAsked_) askAddress();
  } else {
    // A closed session bus: nothing listens any more.
    bus_.reset();
    enabled_ = false;
    busAddress_.clear();
  }
  return enabled_ != before || busAddress_ != addressBefore;
}

}  // namespace ve
