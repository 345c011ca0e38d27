#pragma once
// Standard folders of the current user, answered on the channel "vorna/standard_folders":
//   "temporaryFolder"          -> the user's folder for temporary files
//   "applicationSupportFolder" -> the folder for this app's own data (not created here)
// Paths are UTF-8; a folder the system cannot name gives the error "unavailable".
#include <optional>
#include <string>

namespace ve {
class Engine;
}

namespace vorna_app {

inline constexpr char kStandardFoldersChannel[] = "vorna/standard_folders";

std::optional<std::string> temporaryFolder();
std::optional<std::string> applicationSupportFolder();

void registerStandardFoldersService(ve::Engine& engine);

}  // namespace vorna_app
