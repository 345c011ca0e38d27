/*
 * Appends single values and containers to a D-Bus message under construction; each call writes at
 * the iterator's current position, so the order of calls must follow the message's signature.
 */
#include "engine/embedding/linux/atspi/atspi_values.h"

#include <string_view>
#include <vector>

#include "engine/text/utf8.h"

namespace ve::atspi {

void putString(DBusMessageIter* it, const std::string& s) {
  std::string repaired;
  const char* c = s.c_str();
  // The C string ends at the first NUL, so "ab\0cd" goes out as "ab". The repaired text is
  // validated again, and an empty string is the last resort.
  if (!dbus_validate_utf8(c, nullptr)) {
    std::vector<char32_t> codePoints;
    decodeUtf8(std::string_view(c), codePoints);
    for (char32_t cp : codePoints) encodeUtf8(cp, repaired);
    c = dbus_validate_utf8(repaired.c_str(), nullptr) ? repaired.c_str() : "";
  }
  dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &c);
}

void putInt(DBusMessageIter* it, int32_t v) { dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &v); }

void putUint(DBusMessageIter* it, uint32_t v) { dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &v); }

void putBool(DBusMessageIter* it, bool v) {
  // libdbus reads a 32-bit dbus_bool_t through the pointer, so the address of a one-byte bool
  // would not do.
  dbus_bool_t b = v ? TRUE : FALSE;
  dbus_message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &b);
}

void putRef(DBusMessageIter* it, const std::string& name, const std::string& path) {
  DBusMessageIter s;
  dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
  putString(&s, name);
  const char* p = path.c_str();
  dbus_message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &p);
  dbus_message_iter_close_container(it, &s);
}

void putInts(DBusMessageIter* it, std::initializer_list<int32_t> values) {
  putContainer(it, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
    for (int32_t v : values) putInt(s, v);
  });
}

}  // namespace ve::atspi
