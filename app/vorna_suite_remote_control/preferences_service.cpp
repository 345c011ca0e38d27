/*
 * Decodes each message on the preferences channel into a method call, runs it on an in-memory map
 * and sends back the encoded result. Name and argument count are checked against one table first,
 * which is why the branches after it index the arguments without checks of their own.
 */
#include "app/vorna_suite_remote_control/preferences_service.h"

#include <memory>

#include "engine/embedding/engine.h"

namespace vorna_app {

ve::MethodResult PreferencesStore::handle(const ve::MethodCall& call) {
  struct Signature {
    const char* method;
    size_t arguments;
  };
  static constexpr Signature kSignatures[] = {{"get", 1}, {"set", 2}, {"remove", 1}, {"clear", 0}};
  const Signature* signature = nullptr;
  for (const Signature& s : kSignatures)
    if (call.method == s.method) signature = &s;
  if (!signature) return ve::MethodResult::error("unknown-method", "no method \"" + call.method + "\"");
  if (call.arguments.size() != signature->arguments) {
    return ve::MethodResult::error("bad-arguments",
                                   call.method + " takes " + std::to_string(signature->arguments) + " argument(s)");
  }
  const std::vector<std::string>& a = call.arguments;
  if (call.method == "get") {
    auto it = values_.find(a[0]);
    return ve::MethodResult::ok(it == values_.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  if (call.method == "set") {
    values_.insert_or_assign(a[0], a[1]);
  } else if (call.method == "remove") {
    values_.erase(a[0]);
  } else {
    // Only "clear" can get here, as the table admits four names and the other three are handled
    // above. A name added to the table without its own branch would empty the store.
    values_.clear();
  }
  return ve::MethodResult::ok();
}

void registerPreferencesService(ve::Engine& engine) {
  // The handler's copy of this pointer keeps the store alive after the function returns.
  auto store = std::make_shared<PreferencesStore>();
  engine.messenger().setHandler(kPreferencesChannel, [store](const ve::Bytes& message, ve::MessageReply reply) {
    std::optional<ve::MethodCall> call = ve::decodeMethodCall(message);
    reply.send(ve::encodeMethodResult(call ? store->handle(*call)
                                           : ve::MethodResult::error("bad-message", "the message is not a method call")));
  });
}

}  // namespace vorna_app
