#pragma once
// The engine's own connections to a D-Bus bus (the session bus, the accessibility bus): private,
// so that no other library in the process shares or closes them, registered with the bus, and
// never ending the program when the bus goes away.
#include <string>

struct DBusConnection;

namespace ve {

// A connection to the bus at `address`; null when the address is empty or the bus cannot be
// reached.
DBusConnection* openBusConnection(const std::string& address);
// Closes and lets go of a connection openBusConnection() made; null does nothing.
void closeBusConnection(DBusConnection* connection);

}  // namespace ve
