#pragma once
// The user's session bus address: as the environment gives it, or the usual socket of the
// user's runtime folder. Never libdbus's fallback, which may start a bus of its own. Empty:
// no session bus.
#include <string>

namespace ve {

std::string sessionBusAddress();

}  // namespace ve
