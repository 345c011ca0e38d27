/*
 * Opens a connection to a D-Bus bus and registers it there, so the caller gets either a registered
 * connection to hand back to closeBusConnection() or null.
 */
#include "engine/embedding/x11/bus_connection.h"

#include <dbus/dbus.h>

namespace ve {

DBusConnection* openBusConnection(const std::string& address) {
  if (address.empty()) return nullptr;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (!connection || !dbus_bus_register(connection, &error)) {
    dbus_error_free(&error);
    closeBusConnection(connection);
    return nullptr;
  }
  // A bus that goes away is no reason to end the program.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  return connection;
}

void closeBusConnection(DBusConnection* connection) {
  if (!connection) return;
  // libdbus wants a private connection closed before its last reference is dropped.
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

}  // namespace ve
