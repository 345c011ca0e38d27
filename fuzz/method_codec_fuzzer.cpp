// The method codec and message channels. Bytes that decode re-encode to the same bytes (calls)
// or to a result that decodes equal (results); a random sequence of sends, handlers that
// answer, drop, answer twice or remove themselves, and loop turns leaves every message with
// exactly one outcome.
#include <memory>
#include <string>
#include <vector>

#include "engine/embedding/messenger.h"
#include "fuzz/fuzz_input.h"
#include "vorna_engine/method_codec.h"

namespace {

using namespace ve;

void checkCodec(const uint8_t* data, size_t size) {
  if (auto call = decodeMethodCall(data, size)) {
    const Bytes again = encodeMethodCall(*call);
    VE_FUZZ_CHECK(again == Bytes(data, data + size));
  }
  if (auto result = decodeMethodResult(data, size)) {
    auto again = decodeMethodResult(encodeMethodResult(*result));
    VE_FUZZ_CHECK(again && *again == *result);
  }
}

void driveChannels(FuzzedDataProvider& in) {
  EventLoop loop(std::make_unique<FakeClock>());
  Messenger messenger(loop);
  const char* channels[] = {"echo", "drops", "twice", "leaves", "nested"};
  messenger.setHandler("echo", [](const Bytes& m, MessageReply r) { r.send(m); });
  messenger.setHandler("drops", [](const Bytes&, MessageReply) {});
  messenger.setHandler("twice", [](const Bytes& m, MessageReply r) {
    r.send(m);
    r.send({1});
  });
  messenger.setHandler("leaves", [&](const Bytes& m, MessageReply r) {
    messenger.setHandler("leaves", {});
    r.send(encodeMethodResult(MethodResult::ok(std::string(m.begin(), m.end()))));
  });
  messenger.setHandler("nested", [&](const Bytes& m, MessageReply r) {
    auto inner = messenger.send("echo", m);
    (void)inner;
    r.send(m);
  });
  std::vector<Future<Bytes>> sent;
  while (in.remaining_bytes() > 0 && sent.size() < 64) {
    const int op = in.ConsumeIntegralInRange(0, 3);
    if (op == 3) {
      loop.runTurn();
      continue;
    }
    const std::string channel = op == 2 ? in.ConsumeRandomLengthString(8) : channels[in.ConsumeIntegralInRange(0, 4)];
    sent.push_back(messenger.send(channel, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 64))));
  }
  for (int i = 0; i < 4; ++i) loop.runTurn();
  for (const Future<Bytes>& f : sent) VE_FUZZ_CHECK(f.isComplete());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkCodec(data, size);
  FuzzedDataProvider in(data, size);
  driveChannels(in);
  return 0;
}
