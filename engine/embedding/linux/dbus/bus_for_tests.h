#pragma once
// For tests (and the bus fuzzer): a D-Bus daemon of the test's own (a session bus), ended with
// the object, stand-ins for the services on it, a peer that sends what any peer can, a bus that
// never answers, and the loop that waits on a client as the view's one wait does. Header only,
// so that it stays out of the engine's library.
#include <dbus/dbus.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/embedding/linux/dbus/bus_client.h"

namespace ve::testing_support {

// A private connection to the bus at `address`, registered with it; null when either fails.
inline DBusConnection* openRegisteredConnection(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  if (connection && !dbus_bus_register(connection, &error)) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    connection = nullptr;
  }
  dbus_error_free(&error);
  return connection;
}

inline void closeConnection(DBusConnection* connection) {
  if (!connection) return;
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

// Waits on `client` as the view's one wait does (at most `pollMs` a turn) and calls `dispatch`
// until `done`; false after a generous deadline (a failure, never a measure of speed).
inline bool dispatchUntil(const BusClient& client, const std::function<void()>& dispatch,
                          const std::function<bool()>& done, int pollMs = 100) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> fds;
    if (client.addToWait(fds)) poll(fds.data(), nfds_t(fds.size()), pollMs);
    dispatch();
  }
  return done();
}

// The accessibility launcher's PropertiesChanged of org.a11y.Status, with nothing in it: readers
// ask again.
inline DBusMessage* statusChangedSignal() {
  DBusMessage* signal = dbus_message_new_signal("/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "PropertiesChanged");
  DBusMessageIter it, changed, invalidated;
  const char* interface = "org.a11y.Status";
  dbus_message_iter_init_append(signal, &it);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &interface);
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &changed);
  dbus_message_iter_close_container(&it, &changed);
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &invalidated);
  dbus_message_iter_close_container(&it, &invalidated);
  return signal;
}

// What GetAll of org.a11y.Status answers with, appended at `it`: IsEnabled as `enabled`, no
// screen reader.
inline void appendStatusProperties(DBusMessageIter* it, bool enabled) {
  DBusMessageIter array, entry, variant;
  dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, "{sv}", &array);
  for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
    dbus_bool_t value = std::string(name) == "IsEnabled" && enabled ? TRUE : FALSE;
    dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&array, &entry);
  }
  dbus_message_iter_close_container(it, &array);
}

// A session bus of the test's own, ended with the test.
class PrivateBus {
 public:
  PrivateBus() {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // A test program that dies (its alarm) takes the bus along instead of leaving it running.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address", nullptr);
      _exit(127);
    }
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(out[0]);
  }
  ~PrivateBus() { stop(); }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a paused daemon ends only once it runs again
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // A daemon that stops reading (and answering) until resumed.
  void pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }
  void resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// A stand-in for a desktop service: `name` owned on the bus at `address`, every message to it
// handed to `handle` (with `self`) on a thread of its own, until the object goes. Its owner
// keeps it as its last member, so that the thread has stopped before the rest of the owner goes.
class BusServiceForTests {
 public:
  using Handler = DBusHandlerResult (*)(DBusConnection*, DBusMessage*, void*);
  BusServiceForTests(const std::string& address, const char* name, Handler handle, void* self) {
    connection_ = openRegisteredConnection(address);
    if (!connection_ || dbus_bus_request_name(connection_, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
                            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      return;
    }
    dbus_connection_add_filter(connection_, handle, self, nullptr);
    thread_ = std::thread([this] {
      while (!stop_ && dbus_connection_read_write_dispatch(connection_, 20)) {
      }
    });
  }
  ~BusServiceForTests() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    closeConnection(connection_);
  }
  BusServiceForTests(const BusServiceForTests&) = delete;
  BusServiceForTests& operator=(const BusServiceForTests&) = delete;

  bool running() const { return thread_.joinable(); }
  const char* name() const { return dbus_bus_get_unique_name(connection_); }
  // Sends `signal` from the service, now, and lets go of it.
  void send(DBusMessage* signal) {
    dbus_connection_send(connection_, signal, nullptr);
    dbus_connection_flush(connection_);
    dbus_message_unref(signal);
  }

 private:
  DBusConnection* connection_ = nullptr;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// The accessibility bus launcher (org.a11y.Bus) as far as the desktop's status goes: GetAll of
// org.a11y.Status, GetAddress (answering `busAddress`), and PropertiesChanged when told. While
// held, it keeps the GetAll calls it gets and answers them on release().
class AccessibilityLauncherForTests {
 public:
  AccessibilityLauncherForTests(const std::string& address, bool enabled,
                                std::string busAddress = "unix:path=/tmp/accessibility")
      : enabled_(enabled),
        busAddress_(std::move(busAddress)),
        service_(address, "org.a11y.Bus", &AccessibilityLauncherForTests::handle, this) {}
  ~AccessibilityLauncherForTests() {
    for (DBusMessage* call : held_) dbus_message_unref(call);
  }
  bool running() const { return service_.running(); }
  const char* name() const { return service_.name(); }
  int getAllCalls() const { return getAllCalls_; }

  // Says that IsEnabled changed; the value goes with the next GetAll, as readers re-read.
  void setEnabled(bool enabled) {
    enabled_ = enabled;
    service_.send(statusChangedSignal());
  }
  void hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
  }
  void release() {
    std::vector<DBusMessage*> held;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      holding_ = false;
      held.swap(held_);
    }
    for (DBusMessage* call : held) {
      service_.send(statusOf(call, enabled_));
      dbus_message_unref(call);
    }
  }

  // What GetAll of org.a11y.Status answers (or, from anyone else, a lie).
  static DBusMessage* statusOf(DBusMessage* call, bool enabled) {
    DBusMessage* reply = call ? dbus_message_new_method_return(call) : dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    appendStatusProperties(&it, enabled);
    return reply;
  }

 private:
  static DBusHandlerResult handle(DBusConnection* connection, DBusMessage* message, void* self) {
    auto* launcher = static_cast<AccessibilityLauncherForTests*>(self);
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "GetAll")) {
      ++launcher->getAllCalls_;
      std::lock_guard<std::mutex> lock(launcher->mutex_);
      if (launcher->holding_) {
        launcher->held_.push_back(dbus_message_ref(message));
        return DBUS_HANDLER_RESULT_HANDLED;
      }
      reply = statusOf(message, launcher->enabled_);
    } else if (dbus_message_is_method_call(message, "org.a11y.Bus", "GetAddress")) {
      reply = dbus_message_new_method_return(message);
      const char* address = launcher->busAddress_.c_str();
      dbus_message_append_args(reply, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID);
    } else {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }

  std::atomic<bool> enabled_;
  const std::string busAddress_;
  std::atomic<int> getAllCalls_ = 0;
  std::mutex mutex_;
  bool holding_ = false;
  std::vector<DBusMessage*> held_;
  BusServiceForTests service_;  // last: its thread stops first
};

// Another client on the bus, which sends what any peer can: signals and replies addressed
// straight to a client, with any serial in the reply field.
class BusPeerForTests {
 public:
  explicit BusPeerForTests(const std::string& address) : connection_(openRegisteredConnection(address)) {}
  ~BusPeerForTests() { closeConnection(connection_); }
  BusPeerForTests(const BusPeerForTests&) = delete;
  BusPeerForTests& operator=(const BusPeerForTests&) = delete;

  bool connected() const { return connection_ != nullptr; }
  // Every other client's unique name: whom a peer that does not know its target sends to.
  std::vector<std::string> others() {
    std::vector<std::string> names;
    DBusMessage* list = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "ListNames");
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, list, 5000, nullptr);
    dbus_message_unref(list);
    if (!reply) return names;
    DBusMessageIter it, array;
    if (dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
      for (dbus_message_iter_recurse(&it, &array); dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRING;
           dbus_message_iter_next(&array)) {
        const char* name = nullptr;
        dbus_message_iter_get_basic(&array, &name);
        if (name[0] == ':' && std::strcmp(name, dbus_bus_get_unique_name(connection_)) != 0) names.push_back(name);
      }
    }
    dbus_message_unref(reply);
    return names;
  }
  // Sends a copy of `message` to each of `destinations`, now, and lets go of it.
  void sendTo(const std::vector<std::string>& destinations, DBusMessage* message) {
    for (const std::string& d : destinations) {
      DBusMessage* copy = dbus_message_copy(message);
      dbus_message_set_destination(copy, d.empty() ? nullptr : d.c_str());
      dbus_connection_send(connection_, copy, nullptr);
      dbus_message_unref(copy);
    }
    dbus_connection_flush(connection_);
    dbus_message_unref(message);
  }
  // Sends `message` to whoever listens for it, now, and lets go of it.
  void broadcast(DBusMessage* message) { sendTo({""}, message); }
  // A reply nobody asked this peer for: to the call with `serial`, or an error when `error`.
  static DBusMessage* replyTo(uint32_t serial, const char* error = nullptr) {
    DBusMessage* reply = dbus_message_new(error ? DBUS_MESSAGE_TYPE_ERROR : DBUS_MESSAGE_TYPE_METHOD_RETURN);
    dbus_message_set_reply_serial(reply, serial);
    if (error) dbus_message_set_error_name(reply, error);
    dbus_message_set_no_reply(reply, TRUE);
    return reply;
  }
  // Calls `destination` (a method nobody has: libdbus answers it too) and calls `turn` until
  // the answer comes. Then the destination has handled everything this peer sent it before.
  // False after a generous deadline (a failure, never a measure of speed).
  bool roundTrip(const std::string& destination, const std::function<void()>& turn) {
    DBusMessage* ping = dbus_message_new_method_call(destination.c_str(), "/org/example/Ping", "org.example.Ping", "Ping");
    DBusPendingCall* pending = nullptr;
    dbus_connection_send_with_reply(connection_, ping, &pending, 20000);
    dbus_message_unref(ping);
    if (!pending) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!dbus_pending_call_get_completed(pending) && std::chrono::steady_clock::now() < deadline) {
      turn();
      dbus_connection_read_write_dispatch(connection_, 5);
    }
    const bool answered = dbus_pending_call_get_completed(pending);
    dbus_pending_call_unref(pending);
    return answered;
  }

 private:
  DBusConnection* connection_ = nullptr;
};

// A bus that takes connections and then neither reads nor answers: a daemon that hangs, or
// another program in its place. Connections stay open until the object goes.
class SilentBusForTests {
 public:
  SilentBusForTests() {
    static std::atomic<int> count = 0;
    const std::string name = "ve-silent-bus-" + std::to_string(getpid()) + "-" + std::to_string(count++);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());  // abstract: nothing on disk
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0) {
      return;
    }
    address_ = "unix:abstract=" + name;
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard<std::mutex> lock(mutex_);
        if (fd >= 0) taken_.push_back(fd);
      }
    });
  }
  ~SilentBusForTests() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : taken_) close(fd);
    if (listener_ >= 0) close(listener_);
  }
  SilentBusForTests(const SilentBusForTests&) = delete;
  SilentBusForTests& operator=(const SilentBusForTests&) = delete;

  // Empty when no socket could be made.
  const std::string& address() const { return address_; }
  size_t taken() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_.size();
  }
  // Whether every connection taken is still open at the other end (whatever it has written
  // lies unread).
  bool allStillOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : taken_) {
      pollfd p{fd, POLLRDHUP, 0};
      if (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) return false;
    }
    return true;
  }

 private:
  int listener_ = -1;
  std::string address_;
  std::mutex mutex_;
  std::vector<int> taken_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace ve::testing_support
