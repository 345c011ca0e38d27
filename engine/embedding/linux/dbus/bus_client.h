#pragma once
// What every client of a bus has in common (the colour scheme, the accessibility status, the
// AT-SPI bridge): its connection (bus_connection.h), and its part in the owner's one wait. The
// owner adds each client's descriptor to that wait (addToWait()) and calls the client's own
// dispatch() when it wakes. A client drops a connection that has closed: fd() is -1 then.
#include <poll.h>

#include <memory>
#include <vector>

namespace ve {

class BusConnection;

class BusClient {
 public:
  BusClient(const BusClient&) = delete;
  BusClient& operator=(const BusClient&) = delete;

  // The connection's descriptor to wait on for reading (and writing while wantsToWrite()); -1
  // without a connection.
  int fd() const;
  bool wantsToWrite() const;
  // Messages already read from the connection but not yet handled: the owner must not sleep.
  bool hasPending() const;
  // Its part in the owner's one wait: false when the owner must not sleep (hasPending()), else
  // adds its descriptor, if any, to `fds`.
  bool addToWait(std::vector<pollfd>& fds) const;

 protected:
  BusClient();
  explicit BusClient(std::unique_ptr<BusConnection> bus);
  ~BusClient();

  std::unique_ptr<BusConnection> bus_;
};

}  // namespace ve
