/*
 * Connects the plugin's channel to the URL handler: registration sets the message callback, which
 * decodes the bytes, lets the handler answer with the system opener and sends the encoded result
 * back.
 */
#include "url_opener/url_opener_plugin.h"

#include <vector>

#include "plugins/url_opener/url_opener_handler.h"

namespace {

void handleMessage(VeMessengerRef messenger, const char*, const uint8_t* message, size_t size,
                   VeMessageResponseHandle response, void*) {
  std::optional<ve::MethodCall> call = ve::decodeMethodCall(message, size);
  // A message that doesn't decode becomes an error result, so each message gets exactly one
  // response.
  ve::MethodResult result = call ? url_opener::handleUrlOpenerCall(*call, url_opener::openWithSystem)
                                 : ve::MethodResult::error("bad-message", "the message is not a method call");
  std::vector<uint8_t> reply = ve::encodeMethodResult(result);
  VeMessengerSendResponse(messenger, response, reply.data(), reply.size());
}

}  // namespace

void UrlOpenerPluginRegisterWithRegistrar(VePluginRegistrarRef registrar) {
  VeMessengerRef messenger = VePluginRegistrarGetMessenger(registrar);
  if (!messenger) return;
  VeMessengerSetCallback(messenger, URL_OPENER_CHANNEL, handleMessage, nullptr);
}
