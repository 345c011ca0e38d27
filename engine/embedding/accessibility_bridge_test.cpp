// The bridge between the content's semantics and a platform's accessibility layer: nothing until
// activated, what each change means to assistive technology, focus, and actions that outlive
// nothing.
#include "engine/embedding/accessibility_bridge.h"

#include <gtest/gtest.h>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/focus/focus.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/headless_view.h"

namespace ve {
namespace accessibility_bridge_test {

// What one call of show() puts on screen. A test names just the fields it cares about, and a
// banner left out means that no live region exists, not one with empty text.
struct Screen {
  std::string title = "Title";
  std::optional<std::string> banner{};  // a live region while shown
  bool focusButton = false;
};

// Drives a real engine without a window. The view is declared before the engine and so destroyed
// after it, because an attached view must outlive its attachment.
struct BridgeFixture {
  HeadlessView view{200, 200};
  std::unique_ptr<Engine> engine;
  Binding* binding = nullptr;
  int presses = 0;
  std::vector<AccessibilityChanges> heard;

  BridgeFixture() {
    EngineProperties p;
    // The program must load or create() returns null, but its entry points stay uncalled because
    // no test calls run(); the fixture supplies the content itself.
    p.aotLibraryPath = VE_TEST_PROGRAM;
    p.clock = std::make_unique<FakeClock>();
    engine = Engine::create(std::move(p));
    engine->attachView(&view);
    auto content = std::make_unique<BindingContent>(engine->loop(), engine->textResources(), view.metrics());
    // Taken before the move below. Moving the unique_ptr leaves the content where it is, so this
    // pointer holds until the engine drops the content.
    binding = &content->binding();
    engine->setContent(std::move(content));
    bridge().setListener([this](const AccessibilityChanges& c) { heard.push_back(c); });
  }
  AccessibilityBridge& bridge() { return *engine->accessibility(); }

  // Replaces the whole component tree and runs one loop turn, so that what an active bridge
  // reports for that frame is in `heard` when this returns.
  void show(const Screen& s) {
    std::vector<ComponentRef> rows;
    rows.push_back(Semantics::container({.label = s.title, .header = true}, make<SizedBox>(200.0, 40.0)));
    // Second row under a title 40 high: its rect runs from (0, 40) to (100, 80), which the hit
    // tests and the scaled rect below rely on.
    ComponentRef button = make<Semantics>(SemanticsProperties{.label = "Press", .button = true, .enabled = true},
                                          [this] { ++presses; }, make<SizedBox>(100.0, 40.0));
    rows.push_back(make<Focus>(button, FocusOptions{.autofocus = s.focusButton}));
    if (s.banner)
      rows.push_back(Semantics::container({.liveRegion = true},
                                          make<Semantics>(SemanticsProperties{.label = *s.banner}, make<SizedBox>(200.0, 40.0))));
    binding->attachRootComponent(make<Column>(std::move(rows), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
    engine->loop().runTurn();
  }
  // Walks the whole tree without stopping early, so the last match in depth-first order wins when
  // names repeat. Without a tree or a match it gives kNoSemanticsId.
  SemanticsId idOf(const std::string& name) const {
    SemanticsId found = kNoSemanticsId;
    if (const SemanticsTree* t = const_cast<BridgeFixture*>(this)->bridge().tree())
      t->visitDepthFirst([&](const SemanticsNode& n, int) {
        if (AccessibilityBridge::nameOf(n) == name) found = n.id;
      });
    return found;
  }
};

TEST(AccessibilityBridge, CostsNothingUntilActivatedAndThenHoldsTheWholeTreeWithRoles) {
  BridgeFixture f;
  f.show({});
  EXPECT_FALSE(f.binding->pipelineOwner().semanticsEnabled());
  EXPECT_EQ(f.bridge().tree(), nullptr);
  EXPECT_TRUE(f.heard.empty());

  ASSERT_TRUE(f.bridge().activate());
  f.engine->loop().runTurn();  // activating asks for a frame
  ASSERT_NE(f.bridge().tree(), nullptr);
  // The first build arrives as a single report that lists every node of the tree as added.
  ASSERT_EQ(f.heard.size(), 1u);
  EXPECT_EQ(f.heard[0].added.size(), f.bridge().tree()->size());
  EXPECT_TRUE(f.heard[0].announced.empty());  // what is there at the start is no news

  const SemanticsNode* root = f.bridge().find(f.bridge().rootId());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(f.bridge().roleOf(*root), AccessibleRole::window);
  EXPECT_EQ(f.bridge().roleOf(*f.bridge().find(f.idOf("Title"))), AccessibleRole::heading);
  const SemanticsNode* press = f.bridge().find(f.idOf("Press"));
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(f.bridge().roleOf(*press), AccessibleRole::button);
  // The logical rect (0, 40, 100, 80) times the pixel ratio 1.5.
  EXPECT_EQ(f.bridge().rectInView(*press, 1.5), (Rect{0, 60, 150, 120}));
  EXPECT_EQ(f.bridge().nodeAt({10, 50}), press->id);
  EXPECT_EQ(f.bridge().nodeAt({150, 50}), root->id);  // beside the button: only the root holds it
  // x = 500 lies outside the view, which is 200 wide, so not even the root holds the point.
  EXPECT_EQ(f.bridge().nodeAt({500, 50}), kNoSemanticsId);

  f.bridge().deactivate();
  f.engine->loop().runTurn();
  EXPECT_FALSE(f.binding->pipelineOwner().semanticsEnabled());
}

TEST(AccessibilityBridge, ALiveRegionIsAnnouncedWhenItAppearsAndWhenItsWordsChange) {
  BridgeFixture f;
  f.show({});
  f.bridge().activate();
  f.engine->loop().runTurn();
  // Drops the report of the first build, so that the counts below cover one show() each.
  f.heard.clear();

  f.show({.banner = "Saved."});
  ASSERT_EQ(f.heard.size(), 1u);
  ASSERT_EQ(f.heard[0].announced.size(), 1u);
  SemanticsId banner = f.heard[0].announced[0];
  EXPECT_EQ(f.bridge().announcementOf(banner), "Saved.");
  // The new region hangs directly below the root, so the root is the one parent whose list of
  // children differs.
  EXPECT_EQ(f.heard[0].childrenChanged, std::vector<SemanticsId>{f.bridge().rootId()});

  f.heard.clear();
  f.show({.title = "Other", .banner = "Saved."});  // a change outside the live region says nothing
  ASSERT_EQ(f.heard.size(), 1u);
  EXPECT_TRUE(f.heard[0].announced.empty());
  EXPECT_FALSE(f.heard[0].changed.empty());

  f.heard.clear();
  f.show({.title = "Other"});
  ASSERT_EQ(f.heard.size(), 1u);
  EXPECT_FALSE(f.heard[0].removed.empty());
  EXPECT_EQ(f.bridge().find(banner), nullptr);  // a released node is found no more
  EXPECT_EQ(f.bridge().announcementOf(banner), "");
}

TEST(AccessibilityBridge, FollowsTheKeyboardFocusToItsNode) {
  BridgeFixture f;
  // Works before anything is shown: the fixture's content already offers semantics, and the bridge
  // needs no more than that.
  f.bridge().activate();
  f.show({.focusButton = true});
  f.engine->loop().runTurn();
  SemanticsId press = f.idOf("Press");
  ASSERT_NE(press, kNoSemanticsId);
  EXPECT_EQ(f.bridge().focus(), press);
  bool told = false;
  // The move may come in any of the reports so far, so all of them are searched instead of the
  // last one.
  for (const AccessibilityChanges& c : f.heard) told = told || (c.focusMoved && c.focus == press);
  EXPECT_TRUE(told);
}

TEST(AccessibilityBridge, InvokeRunsTheTapInATaskAndNothingAfterTheBridgeOrTheNodeHasGone) {
  BridgeFixture f;
  f.show({});
  EXPECT_FALSE(f.bridge().invoke(1));  // inactive: there is nothing to invoke
  f.bridge().activate();
  f.engine->loop().runTurn();
  SemanticsId press = f.idOf("Press");
  EXPECT_FALSE(f.bridge().invoke(f.idOf("Title")));  // no tap action
  EXPECT_TRUE(f.bridge().invoke(press));
  EXPECT_EQ(f.presses, 0);  // not from inside the platform's call
  f.engine->loop().runTurn();
  EXPECT_EQ(f.presses, 1);

  // The engine (and its bridge) ends with a press on its way: the platform hears that the
  // bridge is gone, and the press never runs.
  bool gone = false;
  // The empty listener also replaces the recording one. The lambda holds `gone` by reference,
  // which is fine as the engine ends below while the local is still alive.
  f.bridge().setListener({}, [&] { gone = true; });
  EXPECT_TRUE(f.bridge().invoke(press));
  // From here the fixture's bridge() must not be called; `presses` belongs to the fixture and can
  // still be read.
  f.engine.reset();
  EXPECT_TRUE(gone);
  EXPECT_EQ(f.presses, 1);
}

}  // namespace accessibility_bridge_test
}  // namespace ve
