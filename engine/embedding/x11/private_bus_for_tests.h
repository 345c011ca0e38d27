#pragma once
// For tests: a D-Bus daemon of the test's own (a session bus), ended with the object, and
// stand-ins for the services on it. Header only, so that it stays out of the engine's library.
#include <dbus/dbus.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace ve::testing_support {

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
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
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
    DBusError error;
    dbus_error_init(&error);
    connection_ = dbus_connection_open_private(address.c_str(), &error);
    if (!connection_ || !dbus_bus_register(connection_, &error) ||
        dbus_bus_request_name(connection_, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      dbus_error_free(&error);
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
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
  }
  BusServiceForTests(const BusServiceForTests&) = delete;
  BusServiceForTests& operator=(const BusServiceForTests&) = delete;

  bool running() const { return thread_.joinable(); }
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

}  // namespace ve::testing_support
