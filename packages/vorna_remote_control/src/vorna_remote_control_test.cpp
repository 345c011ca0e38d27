#include "packages/vorna_remote_control/src/vorna_remote_control.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/event_loop.h"

namespace vorna_remote_control {
namespace vorna_remote_control_test {

// No binding runs in these tests: the answer needs only the thread's loop, and without one
// it is still complete.
TEST(VornaRemoteControl, AnswersFalseOnTheLoopWithoutABinding) {
  ve::EventLoop loop(std::make_unique<ve::FakeClock>());
  std::optional<bool> answer;
  VornaRemoteControl::enabled().then([&](bool enabled) { answer = enabled; });
  EXPECT_FALSE(answer) << "continuations run as microtasks, never at once";
  loop.runTurn();
  EXPECT_EQ(answer, false);
}

TEST(VornaRemoteControl, IsCompleteWithFalseEvenWithoutALoop) {
  ASSERT_EQ(ve::EventLoop::current(), nullptr);
  const ve::Future<bool> enabled = VornaRemoteControl::enabled();
  ASSERT_TRUE(enabled.isComplete());
  EXPECT_FALSE(enabled.hasError());
  EXPECT_FALSE(enabled.value());
}

}  // namespace vorna_remote_control_test
}  // namespace vorna_remote_control
