/*
 * Checks an overlay by its painted colours, its entry list and counts of how often content is
 * created or built. The fixture mounts an overlay under a global key on a 100 by 100 surface, and
 * tests reach its state through that key. Inserting or removing changes the entry list at once,
 * but the component tree and the pixels follow only with the next pump(), so the tests pump before
 * they check colours.
 */
#include "engine/components/navigation/overlay.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace overlay_test {

constexpr Color kRed{0xffff0000};
constexpr Color kGreen{0xff00ff00};
constexpr Color kBlue{0xff0000ff};

// A coloured square at a place, whose state counts how often it was created.
struct Square {
  Rect rect;
  Color color;
};

class Counted : public StatefulComponent {
 public:
  Counted(int* created, ComponentRef child) : created(created), child(std::move(child)) {}
  // Owned by the test, so it must still exist whenever a state is created.
  int* const created;
  const ComponentRef child;
  std::shared_ptr<StateBase> createState() const override;
};

class CountedState : public State<Counted> {
 protected:
  // Runs once per state rather than once per build, so the count rises only when the content is
  // mounted anew.
  void initState() override { ++*component().created; }
  ComponentRef build(BuildContext&) override { return component().child; }
};

std::shared_ptr<StateBase> Counted::createState() const { return std::make_shared<CountedState>(); }

// With `created` null the square is returned bare; otherwise Counted wraps it, so that dropping
// and remaking its state shows in the count.
OverlayEntryRef squareEntry(Square s, bool opaque = false, int* created = nullptr, bool maintainState = false) {
  return std::make_shared<OverlayEntry>(
      [s, created](BuildContext&) -> ComponentRef {
        ComponentRef box = make<Padding>(EdgeInsets(s.rect.left, s.rect.top, 0, 0),
                                         make<Align>(Alignment::topLeft(), make<SizedBox>(s.rect.width(), s.rect.height(),
                                                                                          make<ColoredBox>(s.color))));
        return created ? make<Counted>(created, box) : box;
      },
      opaque, maintainState);
}

struct OverlayFixture {
  ComponentTester t{{100, 100}};
  GlobalKey key;
  // Dereferences the state unchecked, so show() must have mounted the overlay first.
  OverlayState& overlay() { return *key.currentState<OverlayState>(); }
  void show(std::vector<OverlayEntryRef> initial = {}) { t.pumpComponent(make<Overlay>(std::move(initial), key)); }
};

TEST(Overlay, InsertsAboveAllOrBesideAGivenEntryAndRemoves) {
  OverlayFixture f;
  auto red = squareEntry({{0, 0, 50, 50}, kRed});
  auto green = squareEntry({{25, 25, 75, 75}, kGreen});
  auto blue = squareEntry({{40, 40, 60, 60}, kBlue});
  f.show({red});
  f.overlay().insert(green);
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({30, 30}), kGreen) << "above all";

  // Green is at index 1 of {red, green}, so blue takes index 1 and pushes green to 2.
  f.overlay().insert(blue, {.below = green.get()});
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({45, 45}), kGreen) << "below the green one";
  EXPECT_EQ((std::vector{red, blue, green}), f.overlay().entries());

  // Blue is taken out before the position is worked out: green is then at index 1 of {red, green},
  // and blue goes in at 2.
  f.overlay().insert(blue, {.above = green.get()});  // moving an entry inside its overlay
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({45, 45}), kBlue);
  EXPECT_EQ((std::vector{red, green, blue}), f.overlay().entries());

  EXPECT_TRUE(green->mounted());
  // This clears overlay() at once, but mounted() stays true until the next pump disposes the
  // entry's view.
  green->remove();
  f.t.pump();
  EXPECT_FALSE(green->mounted());
  EXPECT_EQ(green->overlay(), nullptr);
  EXPECT_EQ(f.t.colorAt({30, 30}), kRed);
  green->remove();  // a second removal does nothing
  EXPECT_EQ(f.overlay().entries().size(), 2u);
}

TEST(Overlay, AnOpaqueEntryHidesWhatLiesBelowAndKeepsOnlyStatesAskedFor) {
  OverlayFixture f;
  int keptCreated = 0, droppedCreated = 0, popupBelowCreated = 0;
  auto kept = squareEntry({{0, 0, 100, 100}, kRed}, false, &keptCreated, /*maintainState=*/true);
  auto dropped = squareEntry({{0, 0, 20, 20}, kGreen}, false, &droppedCreated);
  f.show({kept, dropped});
  ASSERT_EQ(keptCreated, 1);

  auto page = squareEntry({{0, 0, 100, 100}, kBlue}, /*opaque=*/true);
  // The build walks from the top: the page is on stage and covers the rest, so `dropped` is
  // skipped and `kept` is built off stage.
  f.overlay().insert(page);
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({10, 10}), kBlue);
  EXPECT_TRUE(kept->mounted()) << "kept off stage";
  EXPECT_FALSE(dropped->mounted());

  // A popup above the page keeps the page painted.
  auto popup = squareEntry({{80, 80, 90, 90}, kGreen}, false, &popupBelowCreated);
  // The popup is not opaque, so the walk reaches the page with nothing covered yet.
  f.overlay().insert(popup);
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({10, 10}), kBlue);
  EXPECT_EQ(f.t.colorAt({85, 85}), kGreen);

  page->remove();
  f.t.pump();
  EXPECT_EQ(f.t.colorAt({50, 50}), kRed);
  EXPECT_EQ(f.t.colorAt({10, 10}), kGreen);
  EXPECT_EQ(keptCreated, 1) << "its state survived";
  // Its first state went when the page covered it, so coming back runs initState() a second time.
  EXPECT_EQ(droppedCreated, 2) << "built anew";
}

TEST(Overlay, IsFoundFromInsideAndKnowsWhereItIs) {
  ComponentTester t({100, 100});
  OverlayState* found = nullptr;
  OverlayState* root = nullptr;
  // This builder runs inside the inner overlay: of() stops at that one, while rootOf() goes on to
  // the last one it meets.
  auto inner = std::make_shared<OverlayEntry>([&](BuildContext& context) -> ComponentRef {
    found = Overlay::of(context);
    root = Overlay::rootOf(context);
    return make<SizedBox>(10.0, 10.0);
  });
  auto outer = std::make_shared<OverlayEntry>([&](BuildContext&) -> ComponentRef {
    return make<Padding>(EdgeInsets(10, 20, 0, 0), make<Overlay>(std::vector{inner}));
  });
  GlobalKey outerKey;
  t.pumpComponent(make<Overlay>(std::vector{outer}, outerKey));
  auto* outerState = outerKey.currentState<OverlayState>();
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found, outerState);
  EXPECT_EQ(root, outerState);
  ASSERT_NE(found->renderBox(), nullptr);
  EXPECT_EQ(found->renderBox()->localToGlobal({}), (Offset{10, 20}));
}

TEST(Overlay, AnEntryRebuildsAloneAndOutlivesItsOverlaySafely) {
  // Held by pointer so that the overlay can be destroyed before the entries.
  auto f = std::make_unique<OverlayFixture>();
  int builds = 0, otherBuilds = 0;
  Color color = kRed;
  auto entry = std::make_shared<OverlayEntry>([&](BuildContext&) -> ComponentRef {
    ++builds;
    return make<ColoredBox>(color);
  });
  auto other = std::make_shared<OverlayEntry>([&](BuildContext&) -> ComponentRef {
    ++otherBuilds;
    return make<SizedBox>(1.0, 1.0);
  });
  f->show({entry, other});
  color = kBlue;
  // Rebuilds this entry's view and not the overlay, so `builds` goes from 1 to 2 while
  // `otherBuilds` stays at 1.
  entry->markNeedsBuild();
  f->t.pump();
  EXPECT_EQ(f->t.colorAt({50, 50}), kBlue);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(otherBuilds, 1);

  f.reset();  // the overlay goes while the entries live on
  EXPECT_EQ(entry->overlay(), nullptr);
  EXPECT_FALSE(entry->mounted());
  // Both back pointers are null by now, so these two calls return without reaching an overlay or a
  // view.
  entry->remove();
  entry->markNeedsBuild();
}

}  // namespace overlay_test
}  // namespace ve
