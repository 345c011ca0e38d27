#include "engine/embedding/linux/dbus/desktop_color_scheme.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/embedding/linux/dbus/bus_connection.h"
#include "engine/embedding/linux/dbus/session_bus_address.h"

namespace ve {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr uint32_t kPreferDark = 1;

// A setting's value: the portal wraps it in one variant or, in older versions of Read, two.
// Anything but an unsigned or signed 32-bit number says nothing.
std::optional<uint32_t> portalNumber(DBusMessageIter* it) {
  for (int depth = 0; depth < 4; ++depth) {
    const int type = dbus_message_iter_get_arg_type(it);
    if (type == DBUS_TYPE_UINT32 || type == DBUS_TYPE_INT32) {
      dbus_uint32_t value = 0;
      dbus_message_iter_get_basic(it, &value);
      return value;
    }
    if (type != DBUS_TYPE_VARIANT) return std::nullopt;
    DBusMessageIter inner;
    dbus_message_iter_recurse(it, &inner);
    *it = inner;
  }
  return std::nullopt;
}

// The next argument when it is a string.
const char* nextString(DBusMessageIter* it, bool first) {
  if ((!first && !dbus_message_iter_next(it)) || dbus_message_iter_get_arg_type(it) != DBUS_TYPE_STRING) {
    return nullptr;
  }
  const char* text = nullptr;
  dbus_message_iter_get_basic(it, &text);
  return text;
}

}  // namespace

const DesktopColorScheme::Setting DesktopColorScheme::kSettings[kSettingCount] = {
    // 1 prefers dark, 2 prefers light; 0 or nothing says nothing, which is light here.
    {"org.freedesktop.appearance", "color-scheme",
     [](DesktopColorScheme& self, DBusMessageIter* value) {
       self.brightness_ = portalNumber(value) == kPreferDark ? Brightness::dark : Brightness::light;
     }},
};

DesktopColorScheme::DesktopColorScheme(const std::string& address, int startWaitMs)
    : BusClient(BusConnection::open(address.empty() ? sessionBusAddress() : address)) {
  if (!bus_) return;
  bus_->addHandler([this](DBusMessage* m) { return handle(m); });
  bus_->watchName(kPortalName);
  for (size_t i = 0; i < kSettingCount; ++i) {
    const Setting& setting = kSettings[i];
    // Listening before reading: a change between the two is not lost. No reply is waited for.
    bus_->listen({kPortalName, nullptr, kSettingsInterface, "SettingChanged", {setting.ns, setting.key}});
    if (DBusMessage* read = dbus_message_new_method_call(kPortalName, kPortalPath, kSettingsInterface, "Read")) {
      dbus_message_append_args(read, DBUS_TYPE_STRING, &setting.ns, DBUS_TYPE_STRING, &setting.key,
                               DBUS_TYPE_INVALID);
      readSerials_[i] = bus_->send(read);
      dbus_message_unref(read);
    }
  }
  bus_->dispatchUntil(
      [this] { return std::all_of(readSerials_.begin(), readSerials_.end(), [](uint32_t s) { return s == 0; }); },
      startWaitMs);
  if (!bus_->connected()) bus_.reset();
}

DesktopColorScheme::~DesktopColorScheme() = default;

bool DesktopColorScheme::dispatch() {
  if (!bus_) return false;
  const Brightness before = brightness_;
  // A closed connection would make every wait return at once: it is dropped, and the last
  // brightness stays.
  if (!bus_->dispatch()) bus_.reset();
  return brightness_ != before;
}

bool DesktopColorScheme::handle(DBusMessage* message) {
  for (size_t i = 0; i < kSettingCount; ++i) {
    if (!bus_->isReplyTo(message, readSerials_[i], kPortalName)) continue;
    readSerials_[i] = 0;
    // No portal, or one without the setting, answers with an error: the setting says nothing.
    DBusMessageIter it;
    const bool answered =
        dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(message, &it);
    if (answered) kSettings[i].apply(*this, &it);
    return true;
  }
  if (!dbus_message_is_signal(message, kSettingsInterface, "SettingChanged") ||
      !bus_->isSignalFromOwnerOf(message, kPortalName)) {
    return false;
  }
  DBusMessageIter it;
  if (!dbus_message_iter_init(message, &it)) return false;
  const char* ns = nextString(&it, true);
  const char* key = ns ? nextString(&it, false) : nullptr;
  if (!key || !dbus_message_iter_next(&it)) return false;
  for (const Setting& setting : kSettings) {
    if (std::string_view(ns) != setting.ns || std::string_view(key) != setting.key) continue;
    setting.apply(*this, &it);
    return true;
  }
  return false;
}

}  // namespace ve
