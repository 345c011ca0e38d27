/*
 * Checks the ordering, chaining, error and lifetime rules of Future and Completer. The fixture's
 * tests share one pattern: build a chain on a pending Completer, settle it, then drain the loop by
 * hand and look at what the continuations wrote. Nothing runs between those steps, so a check
 * placed before the drain proves that the work was deferred. The last test owns its loop itself,
 * because it has to destroy the loop while a completer is still alive.
 */
#include "engine/runtime/future.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ve {
namespace future_test {

using namespace std::chrono_literals;

// Rethrowing is the standard way to look inside an exception_ptr. `e` must not be null, so the
// caller checks hasError() first; an exception not derived from std::exception would escape from
// here.
std::string messageOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
  return {};
}

class FutureTest : public ::testing::Test {
 protected:
  EventLoop loop{std::make_unique<FakeClock>()};
};

TEST_F(FutureTest, ContinuationsRunAsMicrotasksInTheOrderTheyWereAdded) {
  Completer<int> c(loop);
  std::vector<std::string> log;
  // Each future() call gives another handle to the same state, so both callbacks join one listener
  // list. The futures that then() returns may be discarded, since the listener holds its own copy
  // of the next completer.
  c.future().then([&](int v) { log.push_back("first " + std::to_string(v)); });
  c.future().then([&](int v) { log.push_back("second " + std::to_string(v)); });
  c.complete(7);
  EXPECT_TRUE(log.empty()) << "complete() must not run continuations itself";
  EXPECT_TRUE(c.future().isComplete());
  EXPECT_EQ(c.future().value(), 7);

  // Added after completion: still deferred.
  c.future().then([&](int) { log.push_back("late"); });
  EXPECT_EQ(log.size(), 0u);
  loop.runMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"first 7", "second 7", "late"}));
}

TEST_F(FutureTest, ThenChainsValuesAndWaitsForReturnedFutures) {
  Completer<int> first(loop);
  Completer<std::string> inner(loop);
  std::string result;
  bool voidDone = false;

  Future<std::string> chained = first.future()
                                    .then([](int v) { return v * 2; })
                                    .then([&](int v) {
                                      // `v` is captured by value because this callback runs after
                                      // the outer one has returned; by then it holds 42.
                                      return inner.future().then([v](const std::string& s) { return s + std::to_string(v); });
                                    });
  chained.then([&](const std::string& s) { result = s; })
      .then([&] { voidDone = true; });

  first.complete(21);
  loop.runMicrotasks();
  EXPECT_TRUE(result.empty()) << "the chain waits for the inner future";
  inner.complete("answer ");
  // One call must drain a whole cascade, each microtask queueing the next: the continuation on
  // `inner`, the forwarding into `chained`, the assignment to `result`, and then `voidDone`.
  loop.runMicrotasks();
  EXPECT_EQ(result, "answer 42");
  EXPECT_TRUE(voidDone);
}

TEST_F(FutureTest, ErrorsSkipThenAndAreRecoveredByCatchError) {
  // `expectMessage` is read for a case that expects an error and `expectValue` for one that does
  // not; the other field is filler.
  struct Case {
    const char* name;
    std::function<Future<int>(Future<int>)> chain;
    std::function<void(Completer<int>&)> settle;
    bool expectError;
    int expectValue;
    std::string expectMessage;
  };
  const Case cases[] = {
      {"error passes through then", [](Future<int> f) { return f.then([](int v) { return v + 1; }); },
       [](Completer<int>& c) { c.completeError(std::make_exception_ptr(std::runtime_error("boom"))); }, true, 0, "boom"},
      {"throwing continuation", [](Future<int> f) { return f.then([](int) -> int { throw std::runtime_error("thrown"); }); },
       [](Completer<int>& c) { c.complete(1); }, true, 0, "thrown"},
      {"catchError replaces the error",
       [](Future<int> f) { return f.catchError([](std::exception_ptr) { return -1; }).then([](int v) { return v * 10; }); },
       [](Completer<int>& c) { c.completeError(std::make_exception_ptr(std::runtime_error("x"))); }, false, -10, ""},
      {"catchError leaves a value alone", [](Future<int> f) { return f.catchError([](std::exception_ptr) { return -1; }); },
       [](Completer<int>& c) { c.complete(5); }, false, 5, ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Completer<int> c(loop);
    // The chain is attached while `c` is pending, so the result has to travel through the stored
    // listeners. In the third case "x" becomes -1, and the following then() makes it -10.
    Future<int> out = tc.chain(c.future());
    tc.settle(c);
    loop.runMicrotasks();
    // Fatal on purpose: value() on a pending future would dereference an empty optional.
    ASSERT_TRUE(out.isComplete());
    EXPECT_EQ(out.hasError(), tc.expectError);
    if (tc.expectError) {
      EXPECT_EQ(messageOf(out.error()), tc.expectMessage);
    } else {
      EXPECT_EQ(out.value(), tc.expectValue);
    }
  }
}

TEST_F(FutureTest, WhenCompleteRunsEitherWayAndVoidFuturesComplete) {
  int cleanups = 0;
  Completer<void> ok(loop);
  Completer<void> failed(loop);
  Future<void> a = ok.future().whenComplete([&] { ++cleanups; });
  Future<void> b = failed.future().whenComplete([&] { ++cleanups; });
  ok.complete();
  failed.completeError(std::make_exception_ptr(std::runtime_error("no")));
  loop.runMicrotasks();
  EXPECT_EQ(cleanups, 2);
  EXPECT_TRUE(a.isComplete() && !a.hasError());
  EXPECT_TRUE(b.hasError());

  bool ran = false;
  // The value is false and the callback stores its negation, so `ran` shows both that it ran and
  // that it received the value.
  readyFuture(loop, false).then([&](bool v) { ran = !v; });
  loop.runTurn();
  EXPECT_TRUE(ran);
}

TEST(FutureLifetime, ContinuationsAreDroppedOnceTheLoopIsGone) {
  auto owner = std::make_shared<int>(0);
  // Optional, so that the completer can be built on the inner loop and still outlive it.
  std::optional<Completer<int>> pending;
  {
    EventLoop loop(std::make_unique<FakeClock>());
    pending.emplace(loop);
    pending->future().then([owner](int) { ADD_FAILURE() << "ran after its loop was destroyed"; });
    // A future nobody completes must not keep itself alive through its continuations.
    Completer<int> abandoned(loop);
    abandoned.future().then([owner](int) {});
  }
  pending->complete(1);
  pending.reset();
  // Each continuation held a copy of `owner`. A count of 1 means that both were destroyed: one
  // dropped when complete() found no loop, the other freed together with the abandoned state.
  EXPECT_EQ(owner.use_count(), 1);
}

}  // namespace future_test
}  // namespace ve
