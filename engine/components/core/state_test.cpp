// State objects across rebuilds: kept at the same place with the same type and key, torn down
// otherwise; keys, global keys and setState.
#include "engine/components/core/stateful.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateless.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace state_test {

using Log = std::vector<std::string>;

// Logs its lifecycle as "<event> <label>"; its state counts builds.
class Tracked : public StatefulComponent {
 public:
  Tracked(std::string label, Log* log, Key key = {}) : StatefulComponent(std::move(key)), label(std::move(label)), log(log) {}
  std::shared_ptr<StateBase> createState() const override;
  const std::string label;
  Log* const log;
};

class TrackedState : public State<Tracked> {
 public:
  int builds = 0;
  std::string firstLabel;

 protected:
  // Runs once per state, while component() is still the first configuration. firstLabel therefore
  // keeps naming the component the state was created for, however often its label changes later.
  void initState() override {
    firstLabel = component().label;
    component().log->push_back("init " + firstLabel);
  }
  void didUpdateComponent(const Tracked& old) override {
    // StatefulElement::update stores the new component before making this call, so component() is
    // already the new one and the former is reachable only through `old`.
    component().log->push_back("update " + old.label + "->" + component().label);
  }
  void dispose() override { component().log->push_back("dispose " + component().label); }
  ComponentRef build(BuildContext&) override {
    ++builds;
    return make<SizedBox>(10.0, 10.0);
  }
};

// Stands after TrackedState because make_shared needs the complete type.
std::shared_ptr<StateBase> Tracked::createState() const { return std::make_shared<TrackedState>(); }

// Another type with the same shape, to show that the exact type decides.
class OtherTracked : public Tracked {
 public:
  using Tracked::Tracked;
};

// Each case shows label "a", then puts a second component in the same place, and reads from the
// log whether the state was updated or replaced.
TEST(StateLifecycle, KeptForSameTypeAndKeyTornDownOtherwise) {
  struct Case {
    const char* name;
    std::function<ComponentRef(Log*)> second;
    Log expected;
    bool stateKept;
  };
  // OtherTracked inherits createState and so makes a TrackedState too. The subtype case still
  // expects a fresh state although its key matches, because the component's type differs.
  const Case cases[] = {
      {"same type, no key", [](Log* l) { return make<Tracked>("b", l); }, {"init a", "update a->b"}, true},
      {"same type, same key", [](Log* l) { return make<Tracked>("b", l, Key::value(1)); }, {"init a", "update a->b"}, true},
      {"same type, other key",
       [](Log* l) { return make<Tracked>("b", l, Key::value(2)); },
       {"init a", "dispose a", "init b"},
       false},
      {"subtype", [](Log* l) { return make<OtherTracked>("b", l, Key::value(1)); }, {"init a", "dispose a", "init b"}, false},
  };
  for (const Case& c : cases) {
    // Declared before the tester and so destroyed after it: states hold a raw pointer to the log
    // and may still write to it during teardown.
    Log log;
    ComponentTester t;
    // The case's name selects the first key, so renaming the unkeyed case would give its first
    // component key 1 and break the match with its unkeyed second.
    bool keyedFirst = std::string(c.name) != "same type, no key";
    t.pumpComponent(make<Tracked>("a", &log, keyedFirst ? Key::value(1) : Key()));
    // This shared reference keeps the state alive after its element unmounts and drops its own, so
    // mounted() can still be read below.
    std::shared_ptr<TrackedState> first =
        std::static_pointer_cast<TrackedState>(t.findOne(find::byType<Tracked>())->stateBase()->shared_from_this());
    t.pumpComponent(c.second(&log));
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_EQ(first->mounted(), c.stateKept) << c.name;
    if (c.stateKept) {
      // One build comes from mounting and one from the update.
      EXPECT_EQ(first->builds, 2) << c.name;
    }
  }
}

TEST(StateLifecycle, KeyedChildrenKeepTheirStatesWhenReordered) {
  Log log;
  ComponentTester t;
  auto row = [&](std::vector<int> ids) {
    std::vector<ComponentRef> children;
    for (int id : ids) children.push_back(make<Tracked>(std::to_string(id), &log, Key::value(id)));
    return make<Row>(children);
  };
  t.pumpComponent(row({1, 2, 3}));
  t.pumpComponent(row({3, 1}));
  // The kept components are new objects with equal labels, so their states log "3->3" and "1->1"
  // in the new order, after the dropped child 2 is disposed.
  EXPECT_EQ(log, (Log{"init 1", "init 2", "init 3", "dispose 2", "update 3->3", "update 1->1"}));
  // The states moved with their keys, and so did their boxes.
  std::vector<Element*> found = t.findAll(find::byType<Tracked>());
  ASSERT_EQ(found.size(), 2u);
  // Matching by position would leave the state created for "1" here.
  EXPECT_EQ(static_cast<TrackedState*>(found[0]->stateBase())->firstLabel, "3");
  EXPECT_EQ(t.globalRect(find::byKey(Key::value(3))).left, 0);
  // Child 3 is 10 wide and now comes first, which moves child 1 from 0 to 10.
  EXPECT_EQ(t.globalRect(find::byKey(Key::value(1))).left, 10);
}

TEST(StateLifecycle, GlobalKeyReachesElementStateAndBox) {
  Log log;
  GlobalKey key;
  ComponentTester t;
  EXPECT_EQ(key.currentElement(), nullptr);
  t.pumpComponent(make<Row>(std::vector<ComponentRef>{make<SizedBox>(30.0, 10.0), make<Tracked>("g", &log, key)}));
  ASSERT_NE(key.currentElement(), nullptr);
  EXPECT_EQ(key.currentState<TrackedState>()->firstLabel, "g");
  ASSERT_NE(key.currentRenderBox(), nullptr);
  // The 30-wide box comes first, so the 10 by 10 tracked box spans x 30 to 40, and y 295 to 305.
  EXPECT_EQ(key.currentRenderBox()->globalRect(), Rect(30, 295, 40, 305));
  // A component of another type replaces the row, which unmounts the tracked element and empties
  // the key.
  t.pumpComponent(make<SizedBox>(1.0, 1.0));
  EXPECT_EQ(key.currentElement(), nullptr);
  EXPECT_EQ(key.currentState<TrackedState>(), nullptr);
}

// setState rebuilds in the next frame, which it requests; nothing else asks for frames.
class Clicker : public StatefulComponent {
 public:
  std::shared_ptr<StateBase> createState() const override;
};
class ClickerState : public State<Clicker> {
 public:
  int count = 0;
  int builds = 0;

 protected:
  ComponentRef build(BuildContext&) override {
    ++builds;
    // The count becomes the box's width, so a rebuild can be seen in the layout.
    return make<SizedBox>(double(count), 1.0);
  }
};
std::shared_ptr<StateBase> Clicker::createState() const { return std::make_shared<ClickerState>(); }

TEST(StateLifecycle, SetStateMarksDirtyAndRequestsAFrame) {
  ComponentTester t;
  t.pumpComponent(make<Center>(make<Clicker>()));
  auto* state = static_cast<ClickerState*>(t.findOne(find::byType<Clicker>())->stateBase());
  EXPECT_FALSE(t.loop().frameRequested());
  // The change runs at once, but the element is only marked dirty: builds stays 1 until the pump.
  state->setState([&] { state->count = 25; });
  EXPECT_TRUE(t.loop().frameRequested());
  EXPECT_EQ(state->builds, 1);
  t.pump();
  EXPECT_EQ(state->builds, 2);
  EXPECT_EQ(t.globalRect(find::byType<Clicker>()).width(), 25);
  EXPECT_EQ(t.lastFrame().builds, 2);  // the state and the box it made
}

// No element is created here, so the log stays empty; only the components' own types are compared.
TEST(Components, ExactTypeTestIgnoresSubtypes) {
  Log log;
  auto base = make<Tracked>("x", &log);
  auto derived = make<OtherTracked>("x", &log);
  EXPECT_TRUE(base->isExactly<Tracked>());
  EXPECT_FALSE(derived->isExactly<Tracked>());
  EXPECT_TRUE(derived->isExactly<OtherTracked>());
}

}  // namespace state_test
}  // namespace ve
