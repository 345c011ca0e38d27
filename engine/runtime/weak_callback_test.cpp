/*
 * Checks that callbacks bound through WeakFactory or weakCallback go quiet once their owner is
 * destroyed or torn down. Three Tickers get the same timer, and two of them also listen to one
 * future, so the counters differ only through what happened to each owner.
 */
#include "engine/runtime/weak_callback.h"

#include <gtest/gtest.h>

#include "engine/runtime/event_loop.h"
#include "engine/runtime/future.h"

namespace ve {
namespace weak_callback_test {

using namespace std::chrono_literals;

// A state object owned by unique_ptr, as the component tree owns them.
class Ticker {
 public:
  explicit Ticker(EventLoop& loop, int& ticks) : ticks_(ticks) {
    loop.postDelayed(100ms, weak_.bind([](Ticker& t) { ++t.ticks_; }));
  }
  // The bound callback may outlive this Ticker, so it can be handed straight to then().
  auto onAnswer() { return weak_.bind([](Ticker& t, int v) { t.ticks_ += v; }); }
  void tearDown() { weak_.invalidate(); }

 private:
  int& ticks_;
  WeakFactory<Ticker> weak_{this};
};

TEST(WeakCallback, DoesNothingOnceTheOwnerIsGoneOrTornDown) {
  EventLoop loop(std::make_unique<FakeClock>());
  int aliveTicks = 0, destroyedTicks = 0, tornDownTicks = 0;
  auto alive = std::make_unique<Ticker>(loop, aliveTicks);
  auto destroyed = std::make_unique<Ticker>(loop, destroyedTicks);
  auto tornDown = std::make_unique<Ticker>(loop, tornDownTicks);

  Completer<int> answer(loop);
  answer.future().then(destroyed->onAnswer());
  answer.future().then(alive->onAnswer());

  destroyed.reset();
  tornDown->tearDown();
  answer.complete(10);
  loop.advance(100ms);
  // 10 from the answer plus 1 from the timer at 100 ms.
  EXPECT_EQ(aliveTicks, 11);
  EXPECT_EQ(destroyedTicks, 0);
  EXPECT_EQ(tornDownTicks, 0);

  auto shared = std::make_shared<int>(0);
  auto add = weakCallback(shared, [](int& v, int by) { v += by; });
  add(2);
  EXPECT_EQ(*shared, 2);
  // `add` holds a weak reference, so reset() destroys the int; `gone` confirms it.
  std::weak_ptr<int> gone = shared;
  shared.reset();
  add(3);  // no owner: nothing happens
  EXPECT_TRUE(gone.expired());
}

}  // namespace weak_callback_test
}  // namespace ve
