// Tooltips: when they show and hide, where they go, and what becomes of them when their
// control leaves the tree while they wait or show.
#include "engine/material/tooltip.h"

#include <gtest/gtest.h>

#include "engine/base/observable_value.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/material/icon_button.h"
#include "engine/material/material_app.h"
#include "engine/material/scaffold.h"
#include "engine/material/material_shape.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace tooltip_test {

using namespace std::chrono_literals;

// As the suite sets its tooltips: a 300 ms wait, 56 from the control's centre, above by choice.
ThemeRef suiteTheme(bool preferBelow = false) {
  ThemeOverrides o;
  o.tooltip.waitDuration = 300ms;
  o.tooltip.verticalOffset = 56.0;
  o.tooltip.preferBelow = preferBelow;
  o.tooltip.margin = EdgeInsets(16, 0, 16, 0);
  return std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light, o));
}

// An icon button with the tooltip "Save" at `at` (top-left) while `shown` holds.
ComponentRef app(Offset at, std::shared_ptr<ObservableValue<bool>> shown = nullptr, ThemeRef theme = suiteTheme()) {
  if (!shown) shown = std::make_shared<ObservableValue<bool>>(true);
  MaterialAppSettings s;
  // The lambda holds its own reference to the flag. Once the flag is false the Stack is built with
  // no children, which is how a test takes the button, and its tooltip with it, out of the tree.
  s.home = make<Scaffold>(nullptr, make<ListenableBuilder>(shown, [shown, at](BuildContext&) -> ComponentRef {
    std::vector<ComponentRef> children;
    if (shown->get())
      children.push_back(Positioned::fromRect(Rect::fromLTWH(at.dx, at.dy, 40, 40),
                                              make<IconButton>("save", [] {}, ButtonOptions{.tooltip = "Save"})));
    return make<Stack>(std::move(children));
  }));
  s.theme = std::move(theme);
  s.themeMode = ThemeMode::light;
  return make<MaterialApp>(std::move(s));
}

Finder button() { return find::byType<IconButton>(); }
Finder label() { return find::text("Save"); }
// The label's surface (the button's clips; the label's does not).
Finder labelBox() {
  return find::byPredicate("the label's surface", [](const Element& e) {
    auto* shape = dynamic_cast<const MaterialShape*>(&e.component());
    return shape && !shape->surface.clip;
  });
}
// Asks only whether the label's text is in the tree, whatever its opacity, so the tests settle
// animations before they expect it to have gone.
bool showing(ComponentTester& t) { return !t.findAll(label()).empty(); }

TEST(Tooltip, AppearsAfterItsWaitOnHoverAndHidesOnExitPressAndEscape) {
  enum class Hide { exit, press, escape };
  for (Hide hide : {Hide::exit, Hide::press, Hide::escape}) {
    ComponentTester t({400, 300});
    t.pumpComponent(app({180, 200}));
    t.hover(button());
    // One millisecond short of the theme's 300 ms wait, so the 1 ms pump that follows pins the
    // boundary; the 150 ms after it gives the fade in time to run.
    t.pump(299ms);
    EXPECT_FALSE(showing(t)) << "before the wait";
    t.pump(1ms);
    t.pump(150ms);
    ASSERT_TRUE(showing(t)) << "after the wait";
    // The theme sets no text style for tooltips: the label takes Material's, bodySmall.
    const ThemeRef theme = suiteTheme();
    EXPECT_EQ(static_cast<const Text&>(t.findOne(label())->component()).style.fontSize, theme->textTheme.bodySmall.fontSize);
    switch (hide) {
      case Hide::exit: t.hoverAway(); break;
      case Hide::press: t.tap(button(), PointerDeviceKind::mouse); break;
      case Hide::escape: t.pressKey(LogicalKey::escape); break;
    }
    t.pumpAndSettle();
    EXPECT_FALSE(showing(t)) << "after hiding " << int(hide);
  }
}

TEST(Tooltip, ALeaveBeforeTheWaitShowsNothing) {
  ComponentTester t({400, 300});
  t.pumpComponent(app({180, 200}));
  t.hover(button());
  t.pump(200ms);
  t.hoverAway();
  // 200 ms before leaving plus these 500 ms is well past the 300 ms wait, so a timer that survived
  // the exit would have shown the label by now.
  t.pump(500ms);
  t.pumpAndSettle();
  EXPECT_FALSE(showing(t));
}

TEST(Tooltip, ALongPressShowsItForTheShowDuration) {
  ComponentTester t({400, 300});
  t.pumpComponent(app({180, 200}));
  t.longPress(button());
  t.pump(150ms);
  EXPECT_TRUE(showing(t));
  // suiteTheme sets no showDuration, so this matches the 1500 ms in
  // TooltipTheme::material3Defaults; settling then lets the label fade out.
  t.pump(1500ms);
  t.pumpAndSettle();
  EXPECT_FALSE(showing(t));
}

TEST(Tooltip, GoesAboveWhenThereIsRoomAndBelowOtherwise) {
  struct Case {
    const char* name;
    Offset at;  // the button's top-left; its centre is 20 further
    bool preferBelow;
    bool below;
  };
  // The view is 300 high and the offset 56. A button at y 200 has its centre at 220, so a label
  // above ends at 164. At y 10 the centre is 30, and 30 - 56 is already negative. At y 240 the
  // centre is 260, and 260 + 56 = 316 is past the bottom.
  const Case cases[] = {
      {"room above, above preferred", {180, 200}, false, false},
      {"no room above", {180, 10}, false, true},
      {"room below, below preferred", {180, 10}, true, true},
      {"no room below", {180, 240}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentTester t({400, 300});
    t.pumpComponent(app(c.at, nullptr, suiteTheme(c.preferBelow)));
    t.hover(button());
    t.pump(300ms);
    t.pumpAndSettle();
    ASSERT_TRUE(showing(t));
    const Rect control = t.globalRect(button());
    const Rect box = t.renderBoxOf(labelBox())->globalRect();
    // The offset fixes the label's near edge, its top when below and its bottom when above, so the
    // check needs no label height.
    if (c.below) {
      EXPECT_NEAR(box.top, control.center().dy + 56, 0.5);
    } else {
      EXPECT_NEAR(box.bottom, control.center().dy - 56, 0.5);
    }
    EXPECT_NEAR(box.center().dx, control.center().dx, 0.5);
  }
}

TEST(Tooltip, KeepsItsMarginFromTheEdges) {
  ComponentTester t({400, 300});
  // The button's centre is at x 20, so a label wider than 8 and centred on it would start left of
  // 16 and has to be pushed to the margin.
  t.pumpComponent(app({0, 200}));
  t.hover(button());
  t.pump(300ms);
  t.pumpAndSettle();
  ASSERT_TRUE(showing(t));
  EXPECT_NEAR(t.renderBoxOf(labelBox())->globalRect().left, 16, 0.5);
}

TEST(Tooltip, AControlRemovedWhileItsTooltipWaitsOrShowsTakesTheTooltipWithIt) {
  for (bool waitFirst : {true, false}) {
    SCOPED_TRACE(waitFirst ? "while waiting" : "while showing");
    auto shown = std::make_shared<ObservableValue<bool>>(true);
    ComponentTester t({400, 300});
    t.pumpComponent(app({180, 200}, shown));
    t.hover(button());
    if (!waitFirst) {
      t.pump(300ms);
      t.pump(50ms);  // part-way through the fade in
      ASSERT_TRUE(showing(t));
    }
    shown->set(false);
    t.pump();
    // Longer than the 300 ms wait, so a show timer left running by the removed control would fire
    // within this pump.
    t.pump(1s);
    t.pumpAndSettle();
    EXPECT_FALSE(showing(t));
    EXPECT_TRUE(t.findAll(button()).empty());
    t.pressKey(LogicalKey::escape);  // the key handler went with it
  }
}

TEST(Tooltip, ItsMessageIsTheControlsSemanticTooltip) {
  ComponentTester t({400, 300});
  t.enableSemantics();
  t.pumpComponent(app({180, 200}));
  // The message is on a node before any hover, so reading it does not depend on the label being
  // shown.
  EXPECT_EQ(t.findSemantics({.tooltip = "Save"}).size(), 1u) << t.dumpSemantics();
  // Showing it adds no second node: the label is for the eye only.
  t.hover(button());
  t.pump(300ms);
  t.pumpAndSettle();
  ASSERT_TRUE(showing(t));
  // The query is on the semantic label, not the tooltip field, so the button's own node does not
  // match it.
  EXPECT_EQ(t.findSemantics({.labelContaining = "Save"}).size(), 0u) << t.dumpSemantics();
}

}  // namespace tooltip_test
}  // namespace ve
