// The binding: hit paths, pointer routing in logical pixels, and frames that do only what
// changed.
#include "engine/components/binding/binding.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/listener.h"
#include "engine/components/basic/offstage.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/core/stateful.h"
#include "engine/components/basic/text.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace binding_test {

constexpr Color kGreen{0xff00c000};

TEST(Binding, HitPathListsTheDeepestBoxFirstAndEndsWithTheBinding) {
  ComponentTester t({200, 100});
  t.pumpComponent(make<Align>(Alignment::topLeft(), make<Padding>(EdgeInsets::all(10), make<ColoredBox>(kGreen, make<SizedBox>(20.0, 20.0)))));
  HitTestResult result = t.binding().hitTest({15, 15});
  const auto& path = result.path();
  // The sized box is not a target of its own (it paints nothing and has no child); the
  // coloured box is the deepest target.
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path[0].target, t.renderBoxOf(find::byType<ColoredBox>()));
  EXPECT_EQ(path[1].target, t.renderBoxOf(find::byType<Padding>()));
  EXPECT_EQ(path[2].target, t.renderBoxOf(find::byType<Align>()));
  EXPECT_EQ(path[3].target, &t.binding().renderView());
  EXPECT_EQ(path[4].target, &t.binding());
  EXPECT_EQ(dynamic_cast<RenderObject*>(path[4].target), nullptr);
  EXPECT_EQ(path[0].localPosition({15, 15}), Offset(5, 5));
}

TEST(Binding, PointerListenersGetLogicalPositionsAndFollowTheirPointer) {
  std::vector<std::pair<PointerPhase, Offset>> events;
  auto record = [&](const PointerEvent& e) { events.emplace_back(e.phase, e.position); };
  PointerCallbacks callbacks{.onDown = record, .onMove = record, .onUp = record, .onCancel = record, .onHover = record};
  ComponentTester t({100, 100}, 2.0);
  t.pumpComponent(make<Align>(Alignment::topLeft(), make<Listener>(callbacks, make<SizedBox>(40.0, 40.0), HitTestBehavior::opaque)));

  auto send = [&](PointerPhase phase, Offset physical, int64_t id = 1) {
    PointerEvent e;
    e.phase = phase;
    e.kind = PointerDeviceKind::touch;
    e.pointerId = id;
    e.position = physical;
    t.binding().handlePointer(e);
  };
  send(PointerPhase::down, {20, 30});
  send(PointerPhase::move, {150, 150});  // outside the box: still this pointer's path
  send(PointerPhase::down, {150, 150}, 2);  // another pointer that hits nothing here
  send(PointerPhase::up, {150, 150});
  send(PointerPhase::move, {10, 10});  // after up: no path any more
  std::vector<std::pair<PointerPhase, Offset>> expected{
      {PointerPhase::down, {10, 15}}, {PointerPhase::move, {75, 75}}, {PointerPhase::up, {75, 75}}};
  EXPECT_EQ(events, expected);
}

// A text leaf whose text is set from outside.
class Label : public StatefulComponent {
 public:
  std::shared_ptr<StateBase> createState() const override;
};
class LabelState : public State<Label> {
 public:
  std::string text = "7";

 protected:
  ComponentRef build(BuildContext&) override { return make<Text>(text, TextStyle{.fontSize = 14}); }
};
std::shared_ptr<StateBase> Label::createState() const { return std::make_shared<LabelState>(); }

TEST(Binding, ChangingOneLeafsTextRelaysOutAndRepaintsOnlyWhatDependsOnIt) {
  ComponentTester t({400, 100});
  std::vector<ComponentRef> cells;
  for (int i = 0; i < 8; ++i) {
    ComponentRef content = i == 5 ? ComponentRef(make<Label>()) : make<Text>(std::to_string(i));
    cells.push_back(make<SizedBox>(50.0, 40.0, make<ColoredBox>(kGreen, make<Center>(content))));
  }
  t.pumpComponent(make<Row>(cells));
  ASSERT_TRUE(t.frameDrawn());
  Rect labelBefore = t.globalRect(find::byType<Label>());

  // Nothing changed: no frame is even requested.
  EXPECT_FALSE(t.loop().frameRequested());

  auto* label = static_cast<LabelState*>(t.findOne(find::byType<Label>())->stateBase());
  label->setState([&] { label->text = "77"; });
  t.pump();
  // The label's state rebuilt and updated its text; the paragraph and the centring box around it laid out again
  // (the fixed-size cell is a relayout boundary); the repainted pixels are inside the cell.
  EXPECT_EQ(t.lastFrame().builds, 2);  // the label's state and the text it built
  EXPECT_EQ(t.lastFrame().layouts, 2);
  Rect repainted = t.lastFrame().repainted;
  EXPECT_FALSE(repainted.isEmpty());
  Rect cellBox = Rect(250, 30, 300, 70);
  EXPECT_EQ(repainted.intersect(cellBox), repainted) << "repainted beyond the cell";
  EXPECT_GT(t.globalRect(find::byType<Label>()).width(), labelBefore.width());
  // What was painted: the root, the row, that cell's boxes and the paragraph; not the other
  // seven cells.
  EXPECT_LE(t.lastFrame().paints, 6);
}

TEST(Binding, OffstageAndTransparentSubtreesPaintNothing) {
  ComponentTester t({60, 20});
  t.pumpComponent(make<Row>(std::vector<ComponentRef>{
      make<Offstage>(true, make<ColoredBox>(kGreen, make<SizedBox>(20.0, 20.0))),
      make<Opacity>(0.0, make<ColoredBox>(kGreen, make<SizedBox>(20.0, 20.0))),
      make<Opacity>(1.0, make<ColoredBox>(kGreen, make<SizedBox>(20.0, 20.0)))}));
  // The offstage box takes no room: the transparent one is at 0, the opaque one at 20.
  EXPECT_EQ(t.colorAt({10, 10}), colors::white);
  EXPECT_EQ(t.colorAt({30, 10}), kGreen);
  EXPECT_EQ(t.colorAt({50, 10}), colors::white);
  // The box under the offstage one was never handed to the painter.
  Finder hidden = find::descendant(find::byType<Offstage>(), find::byType<ColoredBox>());
  hidden.skipOffstage = false;
  ASSERT_EQ(hidden.evaluate(*t.binding().rootElement()).size(), 1u);
  EXPECT_EQ(hidden.evaluate(*t.binding().rootElement())[0]->renderBox()->lastDeviceRect(), Rect());
}

// Each tree finds its own binding's services from any depth, and a tree no binding shows finds
// none: there is no current binding to fall back on.
TEST(Binding, EveryContextFindsTheServicesOfTheBindingThatShowsIt) {
  ComponentTester first;
  ComponentTester second;
  for (ComponentTester* t : {&first, &second}) {
    t->pumpComponent(make<Align>(Alignment::topLeft(), make<Padding>(EdgeInsets::all(1), make<SizedBox>(5.0, 5.0))));
    const TreeServices* services = t->findOne(find::byType<SizedBox>())->services();
    ASSERT_EQ(services, &t->binding().services());
    EXPECT_EQ(&services->loop, &t->loop());
    EXPECT_EQ(&services->view, static_cast<TreeView*>(&t->binding()));
    EXPECT_EQ(&services->focus, &t->binding().focusManager());
  }

  BuildOwner bare;
  const TreeServices* found = &first.binding().services();
  std::unique_ptr<Element> root = Element::inflateRoot(make<Builder>([&](BuildContext& context) -> ComponentRef {
    found = context.services();
    return make<SizedBox>(1.0, 1.0);
  }), bare);
  EXPECT_EQ(found, nullptr);
  root->unmount();
}

}  // namespace binding_test
}  // namespace ve
