#pragma once
// Writing the bridge's D-Bus values: strings made safe for libdbus, numbers, object references
// and containers. Inside the AT-SPI folder only.
#include <dbus/dbus.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ve::atspi {

// The program's text may hold anything, and libdbus ends the process on a string that is not
// UTF-8: what is not goes out as U+FFFD.
void putString(DBusMessageIter* it, const std::string& s);
void putInt(DBusMessageIter* it, int32_t v);
void putUint(DBusMessageIter* it, uint32_t v);
void putBool(DBusMessageIter* it, bool v);
// An object reference: (bus name, object path).
void putRef(DBusMessageIter* it, const std::string& name, const std::string& path);
// A struct of 32-bit numbers.
void putInts(DBusMessageIter* it, std::initializer_list<int32_t> values);

template <typename F>
void putContainer(DBusMessageIter* it, int type, const char* signature, F fill) {
  DBusMessageIter inner;
  dbus_message_iter_open_container(it, type, signature, &inner);
  fill(&inner);
  dbus_message_iter_close_container(it, &inner);
}

}  // namespace ve::atspi
