#pragma once
// Named message channels between the UI program and plugins. A handler is set per channel
// (by a native plugin through its registrar, or by a service inside the program); a sender
// gets a future of the handler's one reply.
//
// - Each message gets exactly one reply. A reply dropped without being sent answers with an
//   empty message, so no sender waits forever; a second send on the same reply is ignored.
// - A message to a channel without a handler fails with MissingHandlerError.
// - Handlers run as tasks of the loop, never inside send(); replies complete the sender's
//   future, whose continuations run as microtasks.
// - Everything happens on the UI thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/event_loop.h"
#include "engine/runtime/future.h"

namespace ve {

using Bytes = std::vector<uint8_t>;

class MissingHandlerError : public std::runtime_error {
 public:
  explicit MissingHandlerError(const std::string& channel)
      : std::runtime_error("no handler on channel \"" + channel + "\""), channel_(channel) {}
  const std::string& channel() const { return channel_; }

 private:
  std::string channel_;
};

// The one reply to a message. Move-only.
class MessageReply {
 public:
  MessageReply() = default;
  explicit MessageReply(Completer<Bytes> completer) : completer_(std::make_unique<Completer<Bytes>>(std::move(completer))) {}
  MessageReply(MessageReply&&) noexcept = default;
  MessageReply& operator=(MessageReply&& other) noexcept;
  MessageReply(const MessageReply&) = delete;
  MessageReply& operator=(const MessageReply&) = delete;
  ~MessageReply();

  void send(Bytes reply);
  bool isSent() const { return !completer_; }

 private:
  std::unique_ptr<Completer<Bytes>> completer_;
};

class Messenger {
 public:
  using Handler = std::function<void(const Bytes& message, MessageReply reply)>;

  explicit Messenger(EventLoop& loop) : loop_(loop) {}
  Messenger(const Messenger&) = delete;
  Messenger& operator=(const Messenger&) = delete;

  // Sets the handler of `channel`; an empty handler removes it.
  void setHandler(std::string_view channel, Handler handler);
  bool hasHandler(std::string_view channel) const;
  [[nodiscard]] Future<Bytes> send(std::string_view channel, Bytes message);
  // Removes every handler (the engine does this before unloading the code they belong to).
  void clear() { handlers_.clear(); }
  const EventLoop& loop() const { return loop_; }

 private:
  EventLoop& loop_;
  std::map<std::string, std::shared_ptr<Handler>, std::less<>> handlers_;
};

}  // namespace ve
