// Callbacks that outlive their state do nothing: timers and futures of states that were torn
// down, alone or with the whole tree.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/tree_services.h"
#include "engine/runtime/future.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace lifetime_test {

using namespace std::chrono_literals;

struct Counts {
  int ticks = 0;
  int answers = 0;
  int rebuildsAfterTeardown = 0;
};

// Starts a periodic timer it owns and waits for a future it does not own; both callbacks
// are bound weakly and call setState.
class Waiter : public StatefulComponent {
 public:
  Waiter(Counts* counts, Future<int> answer) : counts(counts), answer(std::move(answer)) {}
  Counts* const counts;
  const Future<int> answer;
  std::shared_ptr<StateBase> createState() const override;
};

class WaiterState : public State<Waiter> {
 protected:
  void initState() override {
    Counts* counts = component().counts;
    timer_ = context().services()->loop.startPeriodicTimer(
        100ms, bindWeak<WaiterState>([counts](WaiterState& s) { s.setState([&] { ++counts->ticks; }); }));
    // A timer without a handle: nothing cancels it, only the weak binding protects it.
    context().services()->loop.postDelayed(
        300ms, bindWeak<WaiterState>([counts](WaiterState& s) { s.setState([&] { ++counts->ticks; }); }));
    component().answer.then(bindWeak<WaiterState>([counts](WaiterState& s, int) { s.setState([&] { ++counts->answers; }); }));
  }
  ComponentRef build(BuildContext&) override {
    if (torn_) ++component().counts->rebuildsAfterTeardown;
    return make<SizedBox>(1.0, 1.0);
  }
  void dispose() override { torn_ = true; }

 private:
  Timer timer_;
  bool torn_ = false;
};

std::shared_ptr<StateBase> Waiter::createState() const { return std::make_shared<WaiterState>(); }

TEST(Lifetime, CallbacksOfATornDownStateDoNothing) {
  Counts counts;
  ComponentTester t;
  Completer<int> answer(t.loop());
  t.pumpComponent(make<Center>(make<Waiter>(&counts, answer.future())));
  t.pump(250ms);
  EXPECT_EQ(counts.ticks, 2);

  t.pumpComponent(make<Center>(make<SizedBox>(1.0, 1.0)));  // the waiter leaves the tree
  answer.complete(42);
  t.pump(1s);
  EXPECT_EQ(counts.ticks, 2);
  EXPECT_EQ(counts.answers, 0);
  EXPECT_EQ(counts.rebuildsAfterTeardown, 0);
}

TEST(Lifetime, TearingDownTheWholeTreeWithWorkPending) {
  Counts counts;
  Completer<int> answer(EventLoop{}.ref());  // a loop that is already gone: never delivers
  {
    ComponentTester t;
    Completer<int> live(t.loop());
    std::vector<ComponentRef> many;
    for (int i = 0; i < 20; ++i) many.push_back(make<Waiter>(&counts, i % 2 ? live.future() : answer.future()));
    t.pumpComponent(make<Center>(make<Column>(many)));
    t.pump(100ms);
    EXPECT_EQ(counts.ticks, 20);
    live.complete(1);  // scheduled, not yet delivered: the tester goes first
  }
  answer.complete(2);
  EXPECT_EQ(counts.ticks, 20);
  EXPECT_EQ(counts.answers, 0);
}

}  // namespace lifetime_test
}  // namespace ve

namespace ve {
namespace lifetime_test {

// A weak handle on a context gives it while it is in the tree, and null once it has left,
// whether it was removed alone or with the whole tree.
TEST(Lifetime, AWeakContextIsNullOnceItsElementLeavesTheTree) {
  for (bool wholeTree : {false, true}) {
    WeakContext weak;
    BuildContext* built = nullptr;
    {
      ComponentTester t;
      t.pumpComponent(make<Center>(make<Builder>([&](BuildContext& context) -> ComponentRef {
        weak = context.weak();
        built = &context;
        return make<SizedBox>(1.0, 1.0);
      })));
      EXPECT_EQ(weak.get(), built);
      const WeakContext copy = weak;
      EXPECT_EQ(copy.get(), built);
      if (!wholeTree) {
        t.pumpComponent(make<Center>(make<SizedBox>(2.0, 2.0)));
        EXPECT_EQ(weak.get(), nullptr);
      }
    }
    EXPECT_EQ(weak.get(), nullptr);
  }
  EXPECT_EQ(WeakContext().get(), nullptr);
}

}  // namespace lifetime_test
}  // namespace ve
