/*
 * Follows the desktop portal's color-scheme setting over the session bus and reduces it to dark or
 * light. The constructor subscribes to changes, sends one Read and dispatches while it waits for
 * the answer; Filter::run takes both that reply and later change signals and writes brightness_.
 * After that the host's loop has to call dispatch(), which tells whether the brightness changed.
 * Once the bus is lost bus_ is null, and the methods answer as if there were nothing to do.
 */
#include "engine/embedding/x11/desktop_color_scheme.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/embedding/x11/bus_connection.h"
#include "engine/embedding/x11/session_bus_address.h"

namespace ve {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char kNamespace[] = "org.freedesktop.appearance";
constexpr char kKey[] = "color-scheme";
constexpr uint32_t kPreferDark = 1;

// The setting's value: the portal wraps it in one variant or, in older versions of Read, two.
// Anything but an unsigned or signed 32-bit number says nothing.
std::optional<uint32_t> colorSchemeValue(DBusMessageIter* it) {
  // Each pass unwraps one variant: a number inside two variants is found on the third pass. The
  // bound ends the walk on deeper nesting, which counts as no value.
  for (int depth = 0; depth < 4; ++depth) {
    const int type = dbus_message_iter_get_arg_type(it);
    if (type == DBUS_TYPE_UINT32 || type == DBUS_TYPE_INT32) {
      dbus_uint32_t value = 0;
      // A signed value is read into the unsigned one of the same width: -1 becomes 4294967295,
      // which is not kPreferDark.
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

Brightness brightnessOf(std::optional<uint32_t> scheme) {
  // An empty optional equals no number, so a missing value gives light, as 0 and 2 do; 1 alone
  // gives dark.
  return scheme == kPreferDark ? Brightness::dark : Brightness::light;
}

}  // namespace

struct DesktopColorScheme::Filter {
  static DBusHandlerResult run(DBusConnection*, DBusMessage* message, void* self);
};

DesktopColorScheme::DesktopColorScheme(const std::string& address, int startWaitMs)
    : bus_(BusConnection::open(address.empty() ? sessionBusAddress() : address)) {
  // The filter keeps a plain pointer to this object, which must stay at its address while the
  // connection can dispatch.
  if (!bus_ || !dbus_connection_add_filter(bus_->raw(), &Filter::run, this, nullptr)) {
    bus_.reset();
    return;
  }
  bus_->watchName(kPortalName);
  // Listening before reading: a change between the two is not lost. No reply is waited for.
  const std::string rule = std::string("type='signal',sender='") + kPortalName + "',interface='" +
                           kSettingsInterface + "',member='SettingChanged',arg0='" + kNamespace + "',arg1='" +
                           kKey + "'";
  // With a null error libdbus queues the request instead of blocking for the bus's reply.
  dbus_bus_add_match(bus_->raw(), rule.c_str(), nullptr);

  if (DBusMessage* read = dbus_message_new_method_call(kPortalName, kPortalPath, kSettingsInterface, "Read")) {
    const char* ns = kNamespace;
    const char* key = kKey;
    dbus_message_append_args(read, DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    readSerial_ = bus_->send(read);
    dbus_message_unref(read);
  }
  // Filter::run clears readSerial_ when the reply comes. If the wait ends first the serial stays
  // set, and a later dispatch() still takes the reply.
  bus_->dispatchUntil([this] { return readSerial_ == 0; }, startWaitMs);
  if (!bus_->connected()) bus_.reset();
}

DesktopColorScheme::~DesktopColorScheme() = default;

int DesktopColorScheme::fd() const { return bus_ ? bus_->fd() : -1; }

bool DesktopColorScheme::wantsToWrite() const { return bus_ && bus_->wantsToWrite(); }

bool DesktopColorScheme::hasPending() const { return bus_ && bus_->hasPending(); }

bool DesktopColorScheme::dispatch() {
  if (!bus_) return false;
  // Filter::run writes brightness_ during the dispatch below, so the old value is kept to compare:
  // light to dark and back within one call reports no change.
  const Brightness before = brightness_;
  // A closed connection would make every wait return at once: it is dropped, and the last
  // brightness stays.
  if (!bus_->dispatch()) bus_.reset();
  return brightness_ != before;
}

DBusHandlerResult DesktopColorScheme::Filter::run(DBusConnection*, DBusMessage* message, void* self) {
  auto& scheme = *static_cast<DesktopColorScheme*>(self);
  if (scheme.bus_->isReplyTo(message, scheme.readSerial_, kPortalName)) {
    scheme.readSerial_ = 0;
    // No portal, or one without the setting, answers with an error: light.
    DBusMessageIter it;
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(message, &it)) {
      scheme.brightness_ = brightnessOf(colorSchemeValue(&it));
    }
    return DBUS_HANDLER_RESULT_HANDLED;
  }
  // The match rule does not filter signals addressed directly to this connection, so the sender is
  // checked here too.
  if (!dbus_message_is_signal(message, kSettingsInterface, "SettingChanged") ||
      !scheme.bus_->isSignalFromOwnerOf(message, kPortalName)) {
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }
  DBusMessageIter it;
  const char* ns = nullptr;
  const char* key = nullptr;
  // The type is checked before each read because dbus_message_iter_get_basic() writes whatever the
  // argument holds into the pointer. The strings belong to the message and are not freed here.
  if (!dbus_message_iter_init(message, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) {
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }
  dbus_message_iter_get_basic(&it, &ns);
  if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) {
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }
  dbus_message_iter_get_basic(&it, &key);
  // The last condition also moves the iterator on to the third argument, the new value read below.
  if (std::string_view(ns) != kNamespace || std::string_view(key) != kKey || !dbus_message_iter_next(&it)) {
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }
  scheme.brightness_ = brightnessOf(colorSchemeValue(&it));
  return DBUS_HANDLER_RESULT_HANDLED;
}

}  // namespace ve
