#pragma once
// The plugin's answers to method calls, apart from how the system opens a URL, which is
// passed in (the system opener in the plugin, a recording one in tests).
#include <functional>
#include <string>

#include "vorna_engine/method_codec.h"

namespace url_opener {

// Asks the system to open a URL that passed validation; false when it could not.
using SystemOpener = std::function<bool(const std::string& url)>;

ve::MethodResult handleUrlOpenerCall(const ve::MethodCall& call, const SystemOpener& open);

// Opens with the system's default handler: ShellExecuteW on Windows, xdg-open on Linux.
bool openWithSystem(const std::string& url);

}  // namespace url_opener
