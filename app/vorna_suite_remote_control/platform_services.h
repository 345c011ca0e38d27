#pragma once
// The platform services the program registers before its main entry runs: standard folders,
// a key-value preferences store and the URL opener's program half. Each answers method calls
// on its own channel; the program's own code calls none of them.
#include <cstdio>
#include <span>

namespace ve {
class Engine;
}

namespace vorna_app {

struct PlatformServiceRegistration {
  const char* implementation;  // named in the console line when registering it fails
  void (*registerWith)(ve::Engine& engine);
};

// The program's three services, in registration order.
std::span<const PlatformServiceRegistration> platformServices();

// Registers each service on its own: one that throws costs one line on `console` and start-up
// goes on with the next.
void registerPlatformServices(ve::Engine& engine, std::span<const PlatformServiceRegistration> services,
                              std::FILE* console);

}  // namespace vorna_app
