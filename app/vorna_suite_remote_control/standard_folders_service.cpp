/*
 * Finds the user's folders for temporary files and for app data, and answers requests for them
 * over the engine's messenger. On Windows the system is asked; elsewhere environment variables are
 * read, and only absolute paths in them count. A failed lookup travels as an empty optional up to
 * the handler, which turns it into an error reply.
 */
#include "app/vorna_suite_remote_control/standard_folders_service.h"

#include <cstdlib>
#include <filesystem>

#include "engine/embedding/engine.h"
#include "vorna_engine/method_codec.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace vorna_app {
namespace {

// u8string() yields char8_t, which std::string does not accept directly, so the bytes are copied
// one by one.
std::string utf8(const std::filesystem::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

#ifdef _WIN32

std::optional<std::string> roamingAppData() {
  PWSTR path = nullptr;
  std::optional<std::string> result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)) && path) {
    result = utf8(std::filesystem::path(path) / L"Vorna Suite" / L"Vorna Suite Remote Control");
  }
  // Runs after a failed call as well; freeing a null pointer does nothing.
  CoTaskMemFree(path);
  return result;
}

#else

// An environment variable that holds an absolute path, or none.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  if (!v || !*v) return std::nullopt;
  std::filesystem::path p(v);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

#endif

}  // namespace

std::optional<std::string> temporaryFolder() {
#ifdef _WIN32
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // On success n is the length without the terminator; a buffer too small gives the needed size
  // instead, which is above MAX_PATH.
  if (n == 0 || n > MAX_PATH) return std::nullopt;
  return utf8(std::filesystem::path(std::wstring(buffer, n)));
#else
  return utf8(absoluteFromEnvironment("TMPDIR").value_or("/tmp"));
#endif
}

std::optional<std::string> applicationSupportFolder() {
#ifdef _WIN32
  return roamingAppData();
#else
  // With XDG_DATA_HOME unset or relative and HOME=/home/me, the result is
  // /home/me/.local/share/vorna_suite_remote_control.
  std::optional<std::filesystem::path> base = absoluteFromEnvironment("XDG_DATA_HOME");
  if (!base) {
    std::optional<std::filesystem::path> home = absoluteFromEnvironment("HOME");
    if (!home) return std::nullopt;
    base = *home / ".local" / "share";
  }
  return utf8(*base / "vorna_suite_remote_control");
#endif
}

void registerStandardFoldersService(ve::Engine& engine) {
  // Each branch only sets `result`, so every message gets exactly one reply, sent at the end.
  engine.messenger().setHandler(kStandardFoldersChannel, [](const ve::Bytes& message, ve::MessageReply reply) {
    std::optional<ve::MethodCall> call = ve::decodeMethodCall(message);
    ve::MethodResult result;
    if (!call) {
      result = ve::MethodResult::error("bad-message", "the message is not a method call");
    } else if (call->method == "temporaryFolder" || call->method == "applicationSupportFolder") {
      std::optional<std::string> folder =
          call->method == "temporaryFolder" ? temporaryFolder() : applicationSupportFolder();
      result = folder ? ve::MethodResult::ok(*folder)
                      : ve::MethodResult::error("unavailable", "the system names no such folder");
    } else {
      result = ve::MethodResult::error("unknown-method", "no method \"" + call->method + "\"");
    }
    reply.send(ve::encodeMethodResult(result));
  });
}

}  // namespace vorna_app
