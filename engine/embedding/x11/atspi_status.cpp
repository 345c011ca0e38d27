/*
 * Keeps one flag in step with two properties that a session bus service publishes. The constructor
 * subscribes to change signals and sends the first question; after that dispatch() drives
 * everything. It runs Filter on each message that has arrived: a signal only sets stale_, while
 * the answer to the latest question updates enabled_. Once the queue is drained, a set stale_
 * makes dispatch() ask again, and that answer comes through a later dispatch(). Only busAddress()
 * waits for its reply.
 */
#include "engine/embedding/x11/atspi_status.h"

#include <dbus/dbus.h>

#include <string_view>

#include "engine/embedding/x11/bus_connection.h"
#include "engine/embedding/x11/session_bus_address.h"

namespace ve {
namespace {

constexpr char kLauncherName[] = "org.a11y.Bus";
constexpr char kLauncherPath[] = "/org/a11y/bus";
constexpr char kStatusInterface[] = "org.a11y.Status";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
// A launcher that is there answers at once; the program's start must not hang on one that is not.
constexpr int kReplyTimeoutMs = 500;

// A call to the launcher that never starts it.
DBusMessage* launcherCall(const char* interface, const char* method) {
  DBusMessage* call = dbus_message_new_method_call(kLauncherName, kLauncherPath, interface, method);
  if (call) dbus_message_set_auto_start(call, FALSE);
  return call;
}

// Takes over the caller's reference to the call and accepts null, so launcherCall()'s result can
// be passed straight in. An error or a timeout gives null; a reply that is returned is the
// caller's to unref.
DBusMessage* callAndWait(DBusConnection* connection, DBusMessage* call) {
  if (!call) return nullptr;
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kReplyTimeoutMs, &error);
  dbus_error_free(&error);
  dbus_message_unref(call);
  return reply;
}


// Whether the properties GetAll answered with say that assistive technology is on.
bool enabledIn(DBusMessage* reply) {
  // One true property is enough: IsEnabled false with ScreenReaderEnabled true gives true. Entries
  // of an unexpected type are skipped, since get_basic writes whatever type the message holds into
  // the variable it is given.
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

struct AtspiStatus::Filter {
  static DBusHandlerResult run(DBusConnection*, DBusMessage* message, void* self) {
    auto* status = static_cast<AtspiStatus*>(self);
    if (dbus_message_is_signal(message, kPropertiesInterface, "PropertiesChanged") ||
        dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
      // The signal's contents are not read, only that something changed. Leaving it unhandled lets
      // other filters on the connection see it too.
      status->stale_ = true;
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const int type = dbus_message_get_type(message);
    // D-Bus never uses 0 as a serial, so 0 can mean no question is out. If questions 5 and 7 were
    // both sent, readSerial_ is 7 and the answer to 5 is passed over.
    if ((type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) || status->readSerial_ == 0 ||
        dbus_message_get_reply_serial(message) != status->readSerial_) {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    status->readSerial_ = 0;
    // No launcher answers with an error: nothing is enabled.
    status->enabled_ = type == DBUS_MESSAGE_TYPE_METHOD_RETURN && enabledIn(message);
    return DBUS_HANDLER_RESULT_HANDLED;
  }
};


AtspiStatus::AtspiStatus(const std::string& address) {
  connection_ = openBusConnection(address.empty() ? sessionBusAddress() : address);
  if (!connection_) return;
  if (!dbus_connection_add_filter(connection_, &Filter::run, this, nullptr)) {
    disconnect();
    return;
  }
  // Listening before reading: a change between the two is not lost.
  const std::string changed = std::string("type='signal',sender='") + kLauncherName + "',path='" + kLauncherPath +
                              "',interface='" + kPropertiesInterface + "',member='PropertiesChanged',arg0='" +
                              kStatusInterface + "'";
  // Covers the launcher's arrival and its departure; after a departure the new question gets an
  // error, which turns enabled_ off.
  const std::string owner = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS + "',member='NameOwnerChanged',arg0='" +
                            kLauncherName + "'";
  // With a null error libdbus does not wait for the bus to confirm the match.
  dbus_bus_add_match(connection_, changed.c_str(), nullptr);
  dbus_bus_add_match(connection_, owner.c_str(), nullptr);
  read();
  dbus_connection_flush(connection_);
  if (!dbus_connection_get_is_connected(connection_) || !dbus_connection_get_unix_fd(connection_, &fd_)) disconnect();
}

AtspiStatus::~AtspiStatus() { disconnect(); }

// Can run twice, as the destructor calls it after an earlier disconnect; closeBusConnection() then
// gets null. It leaves enabled_ to the caller.
void AtspiStatus::disconnect() {
  fd_ = -1;
  closeBusConnection(connection_);
  connection_ = nullptr;
}

void AtspiStatus::read() {
  stale_ = false;
  DBusMessage* call = launcherCall(kPropertiesInterface, "GetAll");
  if (!call) return;
  const char* interface = kStatusInterface;
  dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
  // The answer comes with a later dispatch(): nobody waits for it. A newer read wins.
  dbus_uint32_t serial = 0;
  if (dbus_connection_send(connection_, call, &serial)) readSerial_ = serial;
  dbus_message_unref(call);
}

std::string AtspiStatus::busAddress() {
  if (!connection_) return {};
  std::string address;
  if (DBusMessage* reply = callAndWait(connection_, launcherCall(kLauncherName, "GetAddress"))) {
    const char* text = nullptr;
    DBusError error;
    dbus_error_init(&error);
    // The text belongs to the reply, so it is copied before the unref.
    if (dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text) address = text;
    dbus_error_free(&error);
    dbus_message_unref(reply);
  }
  return address;
}

bool AtspiStatus::hasPending() const {
  // Messages already read into libdbus's queue, for instance while busAddress() waited, no longer
  // make fd() readable, so polling alone would miss them.
  return connection_ && dbus_connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS;
}

bool AtspiStatus::dispatch() {
  if (!connection_) return false;
  const bool before = enabled_;
  dbus_connection_read_write(connection_, 0);
  while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  // Done after the drain, so a burst of signals costs one question.
  if (stale_) {
    read();
    dbus_connection_flush(connection_);
  }
  // A closed session bus: nothing listens any more.
  if (!dbus_connection_get_is_connected(connection_)) {
    disconnect();
    enabled_ = false;
  }
  return enabled_ != before;
}

}  // namespace ve
