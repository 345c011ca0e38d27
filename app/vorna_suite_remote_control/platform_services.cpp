/*
 * Runs a table of registration functions against one engine and turns an exception from any of
 * them into a line on the console. The table is an argument, so other entries can be run the same
 * way; the built-in one is an array at namespace scope, which keeps the span handed out valid for
 * the whole run.
 */
#include "app/vorna_suite_remote_control/platform_services.h"

#include <exception>
#include <string>

#include "app/vorna_suite_remote_control/preferences_service.h"
#include "app/vorna_suite_remote_control/standard_folders_service.h"
#include "plugins/url_opener/program/url_opener_client.h"

namespace vorna_app {
namespace {

void registerUrlOpener(ve::Engine& engine) { url_opener::UrlOpenerClient::registerWith(engine); }

constexpr PlatformServiceRegistration kServices[] = {
    {"StandardFoldersService", &registerStandardFoldersService},
    {"PreferencesService", &registerPreferencesService},
    {"UrlOpenerClient", &registerUrlOpener},
};

// An exception_ptr cannot be inspected directly, so it is thrown again and caught by type.
// Something like a thrown 42 has no message and gives "unknown error".
std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::span<const PlatformServiceRegistration> platformServices() { return kServices; }

void registerPlatformServices(ve::Engine& engine, std::span<const PlatformServiceRegistration> services,
                              std::FILE* console) {
  for (const PlatformServiceRegistration& service : services) {
    try {
      service.registerWith(engine);
    } catch (...) {
      const std::string error = describe(std::current_exception());
      std::fprintf(console,
                   "Registering the platform service %s failed: %s. The app may not function as expected until "
                   "this plugin is removed from the app's package manifest.\n",
                   service.implementation, error.c_str());
      // Flushed per failure, so the line does not wait in the stream's buffer while later services
      // register.
      std::fflush(console);
    }
  }
}

}  // namespace vorna_app
