/*
 * Asks the native half over the channel and reduces each outcome, whether refusal, error reply or
 * failed future, to a plain bool.
 */
#include "plugins/url_opener/program/url_opener_client.h"

#include <memory>

#include "engine/embedding/engine.h"
#include "plugins/url_opener/validation/url_validation.h"
#include "url_opener/url_opener_plugin.h"
#include "vorna_engine/method_codec.h"

namespace url_opener {
namespace {

// Empty until registerWith() has run, so instance() returns null before that.
std::unique_ptr<UrlOpenerClient>& registered() {
  static std::unique_ptr<UrlOpenerClient> client;
  return client;
}

}  // namespace

ve::Future<bool> UrlOpenerClient::call(const char* method, const std::string& url) const {
  // The native half would refuse it with the same validator; no need to ask.
  if (!isOpenableUrl(url)) return ve::readyFuture(messenger_.loop(), false);
  return messenger_.send(URL_OPENER_CHANNEL, ve::encodeMethodCall({method, {url}}))
      .then([](const ve::Bytes& reply) {
        std::optional<ve::MethodResult> result = ve::decodeMethodResult(reply);
        // An undecodable reply, an error result and the value "false" all count as false.
        return result && result->success && result->value == "true";
      })
      .catchError([](std::exception_ptr) { return false; });
}

ve::Future<bool> UrlOpenerClient::canLaunch(const std::string& url) const { return call("canLaunch", url); }
ve::Future<bool> UrlOpenerClient::launch(const std::string& url) const { return call("launch", url); }

void UrlOpenerClient::registerWith(ve::Engine& engine) {
  // Registering again destroys the earlier client, and with it the target of pointers from
  // instance(). The engine's messenger must outlive the client, which keeps a reference to it.
  registered() = std::make_unique<UrlOpenerClient>(engine.messenger());
}

const UrlOpenerClient* UrlOpenerClient::instance() { return registered().get(); }

}  // namespace url_opener
