#include "engine/embedding/linux/dbus/bus_client.h"

#include "engine/embedding/linux/dbus/bus_connection.h"

namespace ve {

BusClient::BusClient() = default;

BusClient::BusClient(std::unique_ptr<BusConnection> bus) : bus_(std::move(bus)) {}

BusClient::~BusClient() = default;

int BusClient::fd() const { return bus_ ? bus_->fd() : -1; }

bool BusClient::wantsToWrite() const { return bus_ && bus_->wantsToWrite(); }

bool BusClient::hasPending() const { return bus_ && bus_->hasPending(); }

bool BusClient::addToWait(std::vector<pollfd>& fds) const {
  if (hasPending()) return false;
  // A bus that has not taken everything queued for it wakes the loop when it can take more.
  if (const int descriptor = fd(); descriptor >= 0) {
    fds.push_back({descriptor, short(POLLIN | (wantsToWrite() ? POLLOUT : 0)), 0});
  }
  return true;
}

}  // namespace ve
