/*
 * Exercises message delivery through the event loop: a test sends, runs one turn by hand, then
 * looks at the future it was given. Together the tests cover a handler that answers, one that
 * drops its reply, one removed while its message is under way, and a channel with no handler.
 */
#include "engine/embedding/messenger.h"

#include <gtest/gtest.h>

namespace ve {
namespace messenger_test {

class MessengerTest : public ::testing::Test {
 protected:
  // Declared before the messenger, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  EventLoop loop{std::make_unique<FakeClock>()};
  Messenger messenger{loop};
};

TEST_F(MessengerTest, HandlerRunsAsATaskAndItsReplyCompletesTheSender) {
  bool handled = false;
  messenger.setHandler("c", [&](const Bytes& m, MessageReply r) {
    handled = true;
    // Reversing ties the answer to the message: {1, 2, 3} must come back as {3, 2, 1}.
    r.send({m.rbegin(), m.rend()});
    r.send({9});  // a second answer is ignored
  });
  Future<Bytes> reply = messenger.send("c", {1, 2, 3});
  EXPECT_FALSE(handled) << "send() must not run the handler itself";
  loop.runTurn();
  ASSERT_TRUE(reply.isComplete());
  EXPECT_EQ(reply.value(), (Bytes{3, 2, 1}));
}

TEST_F(MessengerTest, MissingHandlerFailsAndADroppedReplyAnswersEmpty) {
  Future<Bytes> none = messenger.send("nobody", {1});
  // No turn has run yet, so the error must be there as soon as send() returns.
  ASSERT_TRUE(none.hasError());
  EXPECT_THROW(std::rethrow_exception(none.error()), MissingHandlerError);

  messenger.setHandler("drops", [](const Bytes&, MessageReply) {});
  Future<Bytes> dropped = messenger.send("drops", {1});
  loop.runTurn();
  ASSERT_TRUE(dropped.isComplete());
  EXPECT_TRUE(dropped.value().empty());

  // Removing the handler after sending still delivers the message to the handler it was sent to.
  int calls = 0;
  messenger.setHandler("gone", [&](const Bytes&, MessageReply r) { ++calls; r.send({1}); });
  Future<Bytes> inFlight = messenger.send("gone", {});
  messenger.setHandler("gone", nullptr);
  EXPECT_FALSE(messenger.hasHandler("gone"));
  loop.runTurn();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(inFlight.isComplete());
}

}  // namespace messenger_test
}  // namespace ve
