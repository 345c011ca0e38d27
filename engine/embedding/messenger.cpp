/*
 * Looks up a channel's handler at the moment of sending, queues the call on the event loop, and
 * lets the reply object complete the future the sender already holds.
 */
#include "engine/embedding/messenger.h"

namespace ve {

MessageReply& MessageReply::operator=(MessageReply&& other) noexcept {
  if (this != &other) {
    // Answers the message this reply still owes before its completer is replaced.
    if (completer_) send({});
    completer_ = std::move(other.completer_);
  }
  return *this;
}

MessageReply::~MessageReply() {
  // A moved-from reply has a null completer, so only the final owner answers here.
  if (completer_) send({});
}

void MessageReply::send(Bytes reply) {
  if (!completer_) return;
  // Emptying the member first makes isSent() true before complete() runs.
  std::unique_ptr<Completer<Bytes>> c = std::move(completer_);
  c->complete(std::move(reply));
}

void Messenger::setHandler(std::string_view channel, Handler handler) {
  if (handler) {
    // A new shared_ptr leaves already queued messages with the handler they captured.
    handlers_.insert_or_assign(std::string(channel), std::make_shared<Handler>(std::move(handler)));
  } else if (auto it = handlers_.find(channel); it != handlers_.end()) {
    handlers_.erase(it);
  }
}

bool Messenger::hasHandler(std::string_view channel) const { return handlers_.find(channel) != handlers_.end(); }

Future<Bytes> Messenger::send(std::string_view channel, Bytes message) {
  Completer<Bytes> completer(loop_);
  Future<Bytes> result = completer.future();
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) {
    completer.completeError(std::make_exception_ptr(MissingHandlerError(std::string(channel))));
    return result;
  }
  // The handler is held by the task, so replacing it meanwhile does not destroy it mid-call.
  loop_.post([handler = it->second, message = std::move(message), completer]() mutable {
    (*handler)(message, MessageReply(std::move(completer)));
  });
  return result;
}

}  // namespace ve
