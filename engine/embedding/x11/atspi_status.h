#pragma once
// Whether assistive technology wants the desktop's accessibility bus: the properties IsEnabled
// and ScreenReaderEnabled of org.a11y.Status, which the accessibility bus launcher
// (org.a11y.Bus on the session bus) publishes.
//
// Asked for when made, never starting the launcher (no auto-start: a desktop without it has no
// assistive technology), and never waited for: the answer, and every change after it (the
// launcher's PropertiesChanged signal, its arrival or departure on the bus), arrive on the
// connection whose fd the owner's loop waits on (fd(), then dispatch()), so start-up pays no
// round trip. Disabled until the answer says otherwise; without a session bus it stays
// disabled and fd() is -1.
//
// libdbus stays out of this header.
#include <cstdint>
#include <string>

struct DBusConnection;

namespace ve {

class AtspiStatus {
 public:
  // The session bus at `address`; empty: the user's session bus, as the environment names it.
  explicit AtspiStatus(const std::string& address = {});
  ~AtspiStatus();
  AtspiStatus(const AtspiStatus&) = delete;
  AtspiStatus& operator=(const AtspiStatus&) = delete;

  bool enabled() const { return enabled_; }
  // The accessibility bus's address, asked of the launcher (a short bounded wait); empty when
  // it does not answer.
  std::string busAddress();

  int fd() const { return fd_; }
  bool hasPending() const;
  // Reads what has arrived, without blocking. True when enabled() changed.
  bool dispatch();

 private:
  struct Filter;
  void read();
  void disconnect();

  DBusConnection* connection_ = nullptr;
  int fd_ = -1;
  bool enabled_ = false;
  bool stale_ = false;  // a change was signalled: ask for both properties again
  uint32_t readSerial_ = 0;  // the question whose answer counts; 0: none on its way
};

}  // namespace ve
