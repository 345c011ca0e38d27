#pragma once
// The program half of the URL opener: asks the native half, over its channel, to open a URL.
// The UI program registers it at start-up; whoever needs to open a URL asks instance().
#include <string>

#include "engine/embedding/messenger.h"
#include "engine/runtime/future.h"

namespace ve {
class Engine;
}

namespace url_opener {

class UrlOpenerClient {
 public:
  explicit UrlOpenerClient(ve::Messenger& messenger) : messenger_(messenger) {}

  // True when the native half would open `url`. False for a refused URL, and when the native
  // half is missing or answers nonsense: a missing opener is not an error of the caller's.
  ve::Future<bool> canLaunch(const std::string& url) const;
  // True once the system was asked to open `url`; false when it was refused or failed.
  ve::Future<bool> launch(const std::string& url) const;

  // Makes a client of `engine` the one instance() returns. The program runs in one engine,
  // so there is one such client per process.
  static void registerWith(ve::Engine& engine);
  static const UrlOpenerClient* instance();

 private:
  ve::Future<bool> call(const char* method, const std::string& url) const;
  ve::Messenger& messenger_;
};

}  // namespace url_opener
