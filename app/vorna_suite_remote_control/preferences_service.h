#pragma once
// A key-value preferences store, answered on the channel "vorna/preferences":
//   "get" (key)        -> the value, or no value when the key is not set
//   "set" (key, value) -> no value
//   "remove" (key)     -> no value
//   "clear"            -> no value
// The app keeps no settings of its own, so the store lives in memory for the run.
#include <map>
#include <string>

#include "vorna_engine/method_codec.h"

namespace ve {
class Engine;
}

namespace vorna_app {

inline constexpr char kPreferencesChannel[] = "vorna/preferences";

class PreferencesStore {
 public:
  ve::MethodResult handle(const ve::MethodCall& call);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

void registerPreferencesService(ve::Engine& engine);

}  // namespace vorna_app
