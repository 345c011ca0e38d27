/*
 * Wraps one private libdbus connection so that its clients never block on the bus in normal
 * running. Opening it queues Hello; from then on send() queues messages, and dispatch() reads,
 * writes and runs the filter. The filter first updates the unique name and the owners of watched
 * names from the bus's own messages, then passes the rest to the clients' handlers, which can
 * check senders against those owners. That check works only for names given to watchName()
 * beforehand.
 */
#include "engine/embedding/linux/dbus/bus_connection.h"

#include <dbus/dbus.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace ve {
namespace {

// Rounds up, so 0.4 ms left gives 1 and a caller does not give up early. A deadline 3 ms past
// gives -3, which becomes 0, because a negative timeout would make poll() wait without limit.
int busMillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return int(std::max<int64_t>(0, left.count()));
}

bool busSenderIs(DBusMessage* message, std::string_view name) {
  const char* sender = dbus_message_get_sender(message);
  // An empty name means that nobody owns it or the owner is not known, and that must match no
  // sender.
  return sender && !name.empty() && name == sender;
}

}  // namespace

struct BusConnection::Callbacks {
  static dbus_bool_t addWatch(DBusWatch* watch, void* self) {
    static_cast<BusConnection*>(self)->watches_.push_back(watch);
    return TRUE;
  }
  static void removeWatch(DBusWatch* watch, void* self) {
    std::vector<DBusWatch*>& watches = static_cast<BusConnection*>(self)->watches_;
    watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
  }
  // Whether a watch is on is read when the owner waits.
  static void toggleWatch(DBusWatch*, void*) {}

  // The clients' handlers run after the bus's own bookkeeping: they find the owners already
  // brought up to date.
  static DBusHandlerResult filter(DBusConnection* connection, DBusMessage* m, void* self) {
    auto& bus = *static_cast<BusConnection*>(self);
    if (busBookkeeping(connection, m, bus) == DBUS_HANDLER_RESULT_HANDLED) return DBUS_HANDLER_RESULT_HANDLED;
    // A handler must not call addHandler(): growing the vector here would invalidate the loop's
    // iterators.
    for (const auto& handler : bus.handlers_) {
      if (handler(m)) return DBUS_HANDLER_RESULT_HANDLED;
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }

  // Our name, and who owns the watched names.
  static DBusHandlerResult busBookkeeping(DBusConnection* connection, DBusMessage* m, BusConnection& bus) {
    if (!isFromBus(m)) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const int type = dbus_message_get_type(m);
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
      const char* name = nullptr;
      const char* before = nullptr;
      const char* after = nullptr;
      if (dbus_message_is_signal(m, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
          dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before, DBUS_TYPE_STRING,
                                &after, DBUS_TYPE_INVALID)) {
        if (const auto it = bus.watched_.find(std::string_view(name)); it != bus.watched_.end()) {
          // When a name is given up, the bus sends an empty new owner; that is no valid bus name,
          // so the stored owner is cleared.
          it->second.owner = dbus_validate_bus_name(after, nullptr) ? after : "";
        }
      }
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;  // the clients may follow it too
    }
    if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const uint32_t serial = dbus_message_get_reply_serial(m);
    // Zero also marks a question that is not open, so a reply without a serial would otherwise
    // match helloSerial_ or a watched name's question.
    if (serial == 0) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* name = nullptr;
    if (serial == bus.helloSerial_) {
      bus.helloSerial_ = 0;
      // A bus that refuses us, or names us oddly, leaves us unregistered: its features stay off.
      if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
          dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) && name[0] == ':' &&
          dbus_validate_bus_name(name, nullptr) && dbus_bus_set_unique_name(connection, name)) {
        bus.uniqueName_ = name;
      }
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    for (auto& [watchedName, watched] : bus.watched_) {
      // The sender was checked above, so the serial alone decides: with question 5 open for a
      // name, the reply to 5 settles its owner and closes the question.
      if (watched.question != serial) continue;
      watched.question = 0;
      // An error says nobody owns it.
      const bool owned = type == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                         dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) &&
                         dbus_validate_bus_name(name, nullptr);
      watched.owner = owned ? name : "";
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  }
};

std::unique_ptr<BusConnection> BusConnection::open(const std::string& address) {
  if (address.empty()) return nullptr;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  dbus_error_free(&error);
  if (!connection) return nullptr;
  std::unique_ptr<BusConnection> bus(new BusConnection(connection));
  // The constructor cannot report failure, so it shows here as a Hello serial of 0. Nothing has
  // been dispatched yet, so an answer cannot have cleared the serial. Returning null destroys the
  // object, which closes the connection.
  if (!bus->connected() || bus->helloSerial_ == 0) return nullptr;
  return bus;
}

BusConnection::BusConnection(DBusConnection* connection) : connection_(connection) {
  // A bus that goes away is no reason to end the program.
  dbus_connection_set_exit_on_disconnect(connection_, FALSE);
  if (!dbus_connection_set_watch_functions(connection_, &Callbacks::addWatch, &Callbacks::removeWatch,
                                           &Callbacks::toggleWatch, this, nullptr) ||
      !dbus_connection_add_filter(connection_, &Callbacks::filter, this, nullptr)) {
    return;
  }
  // Everything sent after Hello is handled after it, so nothing waits for its answer.
  if (DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello")) {
    helloSerial_ = send(hello);
    dbus_message_unref(hello);
  }
  // The authentication's first line goes now.
  dbus_connection_read_write(connection_, 0);
}

BusConnection::~BusConnection() {
  // libdbus requires a private connection to be closed before its last reference goes. The watch
  // functions are cleared while watches_ still exists, because libdbus may call removeWatch() for
  // the watches it still has.
  dbus_connection_remove_filter(connection_, &Callbacks::filter, this);
  dbus_connection_close(connection_);
  dbus_connection_set_watch_functions(connection_, nullptr, nullptr, nullptr, nullptr, nullptr);
  dbus_connection_unref(connection_);
}

bool BusConnection::connected() const { return dbus_connection_get_is_connected(connection_); }

void BusConnection::addHandler(std::function<bool(DBusMessage*)> handler) { handlers_.push_back(std::move(handler)); }

// Builds the text that AddMatch takes, leaving out null and empty fields. For example, a rule with
// only the member "PropertiesChanged" and one argument "org.a11y.Status" gives
// type='signal',member='PropertiesChanged',arg0='org.a11y.Status'.
std::string BusConnection::matchRule(const SignalRule& rule) {
  std::string text = "type='signal'";
  auto add = [&](const char* key, const char* value) {
    if (value && *value) text += std::string(",") + key + "='" + value + "'";
  };
  add("sender", rule.sender);
  add("path", rule.path);
  add("interface", rule.interface);
  add("member", rule.member);
  for (size_t i = 0; i < rule.args.size(); ++i) add(("arg" + std::to_string(i)).c_str(), rule.args[i].c_str());
  return text;
}

void BusConnection::listen(const SignalRule& rule) {
  // With no error to fill in, libdbus sends the rule without waiting for the bus's answer; passing
  // a DBusError would make the call block.
  dbus_bus_add_match(connection_, matchRule(rule).c_str(), nullptr);
}

void BusConnection::watchName(const std::string& name) {
  if (watched_.count(name) || !dbus_validate_bus_name(name.c_str(), nullptr)) return;
  Watched& watched = watched_[name];
  // Listening before asking: an answer is never older than what follows it.
  const std::string rule = matchRule({DBUS_SERVICE_DBUS, nullptr, DBUS_INTERFACE_DBUS, "NameOwnerChanged", {name}});
  if (DBusMessage* add = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                                      "AddMatch")) {
    const char* text = rule.c_str();
    dbus_message_append_args(add, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(add, TRUE);
    send(add);
    dbus_message_unref(add);
  }
  if (DBusMessage* ask = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                                      "GetNameOwner")) {
    const char* text = name.c_str();
    dbus_message_append_args(ask, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    // If the question could not be queued this is 0, and the owner stays unknown until a
    // NameOwnerChanged names one.
    watched.question = send(ask);
    dbus_message_unref(ask);
  }
}

std::string BusConnection::ownerOf(const std::string& name) const {
  const auto it = watched_.find(name);
  return it == watched_.end() ? std::string() : it->second.owner;
}

bool BusConnection::isFromBus(DBusMessage* message) { return busSenderIs(message, DBUS_SERVICE_DBUS); }

bool BusConnection::isSignalFromOwnerOf(DBusMessage* message, const std::string& name) const {
  return dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL && busSenderIs(message, ownerOf(name));
}

bool BusConnection::isReplyTo(DBusMessage* message, uint32_t serial, const std::string& name) const {
  const int type = dbus_message_get_type(message);
  if (serial == 0 || dbus_message_get_reply_serial(message) != serial ||
      (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR)) {
    return false;
  }
  // A reply carries its sender's unique name, such as ":1.7", not the well-known one, so it is
  // compared with the stored owner.
  return busSenderIs(message, ownerOf(name)) || (type == DBUS_MESSAGE_TYPE_ERROR && isFromBus(message));
}

// The size is tested before queueing, so with up to 16 MiB waiting one more message still goes in,
// whatever its own size.
uint32_t BusConnection::send(DBusMessage* message) {
  // A bus that stopped reading gets no more: what is dropped would not be read either.
  if (!message || dbus_connection_get_outgoing_size(connection_) > kMaxQueuedBytes) return 0;
  dbus_uint32_t serial = 0;
  return dbus_connection_send(connection_, message, &serial) ? serial : 0;
}

int BusConnection::fd() const {
  int fd = -1;
  if (!connected() || !dbus_connection_get_unix_fd(connection_, &fd)) return -1;
  return fd;
}

bool BusConnection::wantsToWrite() const {
  // libdbus turns its write watch on and off as output comes and goes, so the state is read at
  // each call and not stored.
  return std::any_of(watches_.begin(), watches_.end(), [](DBusWatch* w) {
    return dbus_watch_get_enabled(w) && (dbus_watch_get_flags(w) & DBUS_WATCH_WRITABLE);
  });
}

bool BusConnection::hasPending() const {
  return dbus_connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS;
}

bool BusConnection::dispatch() {
  dbus_connection_read_write(connection_, 0);
  // Each call hands out at most one message, so the loop runs until no complete message is left or
  // libdbus runs short of memory.
  while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  return connected();
}

void BusConnection::waitFor(short events, int timeoutMs) const {
  pollfd p{fd(), events, 0};
  if (p.fd >= 0) poll(&p, 1, timeoutMs);
}

void BusConnection::dispatchUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (dispatch() && !done()) {
    const int left = busMillisecondsUntil(deadline);
    if (left <= 0) return;
    // Sleeping with messages already read could last the whole timeout, as the socket may have
    // nothing new to signal.
    if (!hasPending()) waitFor(short(POLLIN | (wantsToWrite() ? POLLOUT : 0)), left);
  }
}

void BusConnection::flush(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // This only moves bytes: without dispatch(), incoming messages stay queued and no handler runs.
  while (connected() && dbus_connection_has_messages_to_send(connection_)) {
    const int left = busMillisecondsUntil(deadline);
    if (left <= 0) return;
    // Before the bus has taken us, what is queued waits for its answer.
    waitFor(wantsToWrite() ? POLLOUT : POLLIN, left);
    dbus_connection_read_write(connection_, 0);
  }
}

}  // namespace ve
