// A controller shared by several scrollables lists their positions in attach order, each list
// keeps its own position, a position may be attached to a second controller as well, and nothing
// dangles whichever goes first.
#include "engine/components/scrolling/scroll_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/testing/scroll_test_fixtures.h"

namespace ve {
namespace scroll_controller_test {

using namespace scroll_test;

ComponentRef lists(const std::shared_ptr<ScrollController>& controller, bool showA, bool showB) {
  std::vector<ComponentRef> children;
  if (showA) children.push_back(make<Expanded>(rowsList(100, {.controller = controller}, Key::value(std::string("a")))));
  if (showB) children.push_back(make<Expanded>(rowsList(100, {.controller = controller}, Key::value(std::string("b")))));
  return make<Row>(children);
}

TEST(ScrollController, SharedByTwoListsEachKeepsItsOwnPositionInAttachOrder) {
  auto controller = std::make_shared<ScrollController>(0, "shared");
  ComponentTester t({400, 300});
  t.pumpComponent(lists(controller, true, true));
  std::vector<std::shared_ptr<ScrollPosition>> positions = controller->positions();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0], t.scrollPositionOf(find::byKey(Key::value(std::string("a")))));
  EXPECT_EQ(positions[1], t.scrollPositionOf(find::byKey(Key::value(std::string("b")))));
  EXPECT_NE(positions[0]->scrollable(), positions[1]->scrollable());

  int heard = 0;
  ListenerId id = controller->addListener([&] { ++heard; });
  dragAt(t, {300, 150}, {0, -100}, PointerDeviceKind::touch);  // list b, on the right
  EXPECT_EQ(positions[0]->pixels(), 0);
  EXPECT_DOUBLE_EQ(positions[1]->pixels(), 100 - kTouchSlop);
  EXPECT_GT(heard, 0);

  controller->jumpTo(40);  // moves both
  EXPECT_EQ(positions[0]->pixels(), 40);
  EXPECT_EQ(positions[1]->pixels(), 40);
  controller->removeListener(id);
}

TEST(ScrollController, ScrollablesAndControllerMayGoInAnyOrder) {
  enum class Step { removeA, removeB, disposeController, dropController };
  const std::vector<std::vector<Step>> orders = {
      {Step::removeA, Step::removeB, Step::disposeController},
      {Step::removeB, Step::removeA, Step::dropController},
      {Step::disposeController, Step::removeA, Step::removeB},
      {Step::dropController, Step::removeB, Step::removeA},
  };
  for (size_t o = 0; o < orders.size(); ++o) {
    SCOPED_TRACE("order " + std::to_string(o));
    auto controller = std::make_shared<ScrollController>();
    std::weak_ptr<ScrollController> weak = controller;
    ComponentTester t({400, 300});
    bool a = true, b = true;
    t.pumpComponent(lists(controller, a, b));
    std::weak_ptr<ScrollPosition> positionA = controller->positions()[0];
    for (Step step : orders[o]) {
      switch (step) {
        case Step::removeA: a = false; break;
        case Step::removeB: b = false; break;
        case Step::disposeController: controller->dispose(); break;
        case Step::dropController: controller.reset(); break;
      }
      // The tree keeps using whatever controller it was built with.
      auto shown = controller ? controller : weak.lock();
      if (shown) {
        t.pumpComponent(lists(shown, a, b));
      } else {
        t.pumpComponent(lists(nullptr, a, b));
      }
      if (auto c = weak.lock()) {
        EXPECT_EQ(c->positions().size(), c->disposed() ? 0u : size_t(a) + size_t(b));
      }
      // Scrolling whatever is left still works.
      dragAt(t, {10, 150}, {0, -50}, PointerDeviceKind::touch);
    }
    EXPECT_TRUE(positionA.expired());
  }
}

// A second controller that follows one list's position (as a scrollbar of its own may) hears it
// scroll, and letting go of it, or disposing of it, leaves the position where it was, still its
// list's and still on its first controller.
TEST(ScrollController, APositionMayAlsoBeAttachedToASecondController) {
  auto shared = std::make_shared<ScrollController>();
  ComponentTester t({400, 300});
  t.pumpComponent(lists(shared, true, true));
  std::shared_ptr<ScrollPosition> a = shared->positions()[0];
  for (bool detachFirst : {true, false}) {
    SCOPED_TRACE(detachFirst ? "detached, then disposed" : "disposed while attached");
    auto second = std::make_shared<ScrollController>(0, "second");
    a->jumpTo(30);
    second->attach(a);
    EXPECT_EQ(a->pixels(), 30);
    EXPECT_EQ(&second->position(), a.get());
    int heard = 0;
    ListenerId id = second->addListener([&] { ++heard; });
    dragAt(t, {100, 150}, {0, -60}, PointerDeviceKind::touch);  // list a, on the left
    EXPECT_GT(heard, 0);
    second->removeListener(id);
    const double pixels = a->pixels();
    if (detachFirst) second->detach(*a);
    second->dispose();
    second.reset();
    EXPECT_EQ(a->pixels(), pixels);
    EXPECT_EQ(shared->positions().size(), 2u);
    EXPECT_TRUE(shared->contains(*a));
    EXPECT_NE(a->scrollable(), nullptr);
    dragAt(t, {100, 150}, {0, -40}, PointerDeviceKind::touch);
    EXPECT_DOUBLE_EQ(a->pixels(), pixels + 40 - kTouchSlop);
  }
}

}  // namespace scroll_controller_test
}  // namespace ve
