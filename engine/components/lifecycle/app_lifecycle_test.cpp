// Lifecycle changes: the states on the way between two states, delivery to observers while
// observers come and go, and a state object observing for as long as it is mounted.
#include "engine/components/lifecycle/app_lifecycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace app_lifecycle_test {

using S = AppLifecycleState;

class Recorder final : public AppLifecycleObserver {
 public:
  explicit Recorder(std::function<void(S)> also = nullptr) : also_(std::move(also)) {}
  void didChangeAppLifecycleState(S state) override {
    seen.push_back(state);
    if (also_) also_(state);
  }
  std::vector<S> seen;

 private:
  std::function<void(S)> also_;
};

TEST(AppLifecycle, PassesThroughEveryStateBetweenInOrder) {
  struct Case {
    S from, to;
    std::vector<S> expected;
  };
  const Case cases[] = {
      {S::resumed, S::inactive, {S::inactive}},
      {S::resumed, S::paused, {S::inactive, S::hidden, S::paused}},
      {S::paused, S::resumed, {S::hidden, S::inactive, S::resumed}},
      {S::inactive, S::hidden, {S::hidden}},
      {S::hidden, S::inactive, {S::inactive}},
      {S::resumed, S::detached, {S::inactive, S::hidden, S::paused, S::detached}},
      {S::inactive, S::detached, {S::hidden, S::paused, S::detached}},
      {S::paused, S::detached, {S::detached}},
      {S::detached, S::resumed, {S::paused, S::hidden, S::inactive, S::resumed}},
      {S::hidden, S::hidden, {}},
  };
  for (const Case& c : cases) {
    AppLifecycle lifecycle;
    lifecycle.setState(c.from);
    Recorder first, second;
    lifecycle.addObserver(first);
    lifecycle.addObserver(second);
    lifecycle.addObserver(first);  // twice: still told once
    lifecycle.setState(c.to);
    const std::string label =
        std::string(appLifecycleStateName(c.from)) + " -> " + std::string(appLifecycleStateName(c.to));
    EXPECT_EQ(first.seen, c.expected) << label;
    EXPECT_EQ(second.seen, c.expected) << label;
    EXPECT_EQ(lifecycle.state(), c.to) << label;
  }
}

TEST(AppLifecycle, ObserversComingAndGoingDuringADelivery) {
  AppLifecycle lifecycle;
  auto doomed = std::make_unique<Recorder>();
  Recorder late;
  // The first observer destroys the one after it at the first step and adds another: the
  // destroyed one is never called again, the new one from the next step on.
  Recorder killer([&](S state) {
    if (state != S::inactive || !doomed) return;
    lifecycle.removeObserver(*doomed);
    doomed.reset();
    lifecycle.addObserver(late);
  });
  lifecycle.addObserver(killer);
  lifecycle.addObserver(*doomed);
  lifecycle.setState(S::paused);
  EXPECT_EQ(killer.seen, (std::vector<S>{S::inactive, S::hidden, S::paused}));
  EXPECT_EQ(late.seen, (std::vector<S>{S::hidden, S::paused}));

  // A report made from inside a delivery follows once the current change is complete.
  Recorder reporter([&](S state) {
    if (state == S::detached) lifecycle.setState(S::resumed);
  });
  Recorder after;
  lifecycle.addObserver(reporter);
  lifecycle.addObserver(after);
  lifecycle.setState(S::detached);
  // paused -> detached, then back up to resumed: every step once, in order.
  EXPECT_EQ(after.seen, (std::vector<S>{S::detached, S::paused, S::hidden, S::inactive, S::resumed}));
  lifecycle.removeObserver(killer);
  lifecycle.removeObserver(late);
  lifecycle.removeObserver(reporter);
  lifecycle.removeObserver(after);
}

// Observes the binding's lifecycle from start to teardown, as a screen that refreshes on
// return to the foreground does.
class Watcher : public StatefulComponent {
 public:
  explicit Watcher(std::vector<S>* seen) : seen(seen) {}
  std::shared_ptr<StateBase> createState() const override;
  std::vector<S>* const seen;
};

class WatcherState : public State<Watcher>, public AppLifecycleObserver {
 public:
  void initState() override {
    tree_ = context().services();
    tree_->lifecycle.addObserver(*this);
  }
  void dispose() override { tree_->lifecycle.removeObserver(*this); }
  void didChangeAppLifecycleState(S state) override { component().seen->push_back(state); }
  ComponentRef build(BuildContext&) override { return make<SizedBox>(10.0, 10.0); }

 private:
  TreeServices* tree_ = nullptr;
};

std::shared_ptr<StateBase> Watcher::createState() const { return std::make_shared<WatcherState>(); }

TEST(AppLifecycle, AStateObservesWhileMounted) {
  std::vector<S> seen;
  ComponentTester t;
  EXPECT_EQ(t.binding().lifecycle().state(), S::resumed);
  t.pumpComponent(make<Watcher>(&seen));
  t.setLifecycleState(S::paused);
  t.setLifecycleState(S::resumed);
  EXPECT_EQ(seen, (std::vector<S>{S::inactive, S::hidden, S::paused, S::hidden, S::inactive, S::resumed}));

  // Torn down, it is told nothing more (the sanitizer build would catch a call into it).
  t.pumpComponent(make<SizedBox>(5.0, 5.0));
  seen.clear();
  t.setLifecycleState(S::inactive);
  EXPECT_TRUE(seen.empty());
}

}  // namespace app_lifecycle_test
}  // namespace ve
