/*
 * Tries two environment variables in order; an unset or empty one counts as absent.
 */
#include "engine/embedding/linux/dbus/session_bus_address.h"

#include <sys/stat.h>

#include <cstdlib>

namespace ve {

std::string sessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::string socket = std::string(runtime) + "/bus";
    struct stat info;
    // A runtime folder of /run/user/1000 gives unix:path=/run/user/1000/bus, but only if a socket
    // exists there.
    if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
  }
  return {};
}

}  // namespace ve
