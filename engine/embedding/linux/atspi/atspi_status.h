#pragma once
// Whether assistive technology wants the desktop's accessibility bus: the properties IsEnabled
// and ScreenReaderEnabled of org.a11y.Status, which the accessibility bus launcher
// (org.a11y.Bus on the session bus) publishes.
//
// Asked for when made, never starting the launcher (no auto-start: a desktop without it has no
// assistive technology), and never waited for: the answer, and every change after it (the
// launcher's PropertiesChanged signal, its arrival or departure on the bus), arrive on the
// connection whose fd the owner's loop waits on (fd(), then dispatch()), so start-up pays no
// round trip. While enabled, the accessibility bus's address is asked of the launcher the same
// way. Only the launcher's answers and signals count, from whoever owns its name on the bus now,
// and the bus's own word on who that is (bus_connection.h). Disabled until the answer says
// otherwise; without a session bus it stays disabled and fd() is -1.
//
// libdbus stays out of this header.
#include <cstdint>
#include <string>

#include "engine/embedding/linux/dbus/bus_client.h"

struct DBusMessage;

namespace ve {

class AtspiStatus : public BusClient {
 public:
  // The session bus at `address`; empty: the user's session bus, as the environment names it.
  explicit AtspiStatus(const std::string& address = {});
  ~AtspiStatus();
  AtspiStatus(const AtspiStatus&) = delete;
  AtspiStatus& operator=(const AtspiStatus&) = delete;

  bool enabled() const { return enabled_; }
  // The accessibility bus's address as the launcher last gave it while enabled; empty until it
  // has answered.
  const std::string& busAddress() const { return busAddress_; }

  // Reads what has arrived, without blocking. True when enabled() or busAddress() changed.
  bool dispatch();

 private:
  // The launcher's answers and signals, and its arrival or departure.
  bool handle(DBusMessage* message);
  void read();
  void askAddress();

  bool enabled_ = false;
  bool stale_ = false;  // a change was signalled: ask for both properties again
  uint32_t readSerial_ = 0;  // the question whose answer counts; 0: none on its way
  std::string busAddress_;
  uint32_t addressSerial_ = 0;
  bool addressAsked_ = false;  // since it came on, or since the launcher changed
};

}  // namespace ve
