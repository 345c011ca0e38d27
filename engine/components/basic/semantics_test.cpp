// The semantics tree that annotations, texts and the standard boxes make, and how it follows
// changes from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/components/basic/align.h"
#include "engine/components/basic/block_semantics.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/exclude_semantics.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/merge_semantics.h"
#include "engine/components/basic/offstage.h"
#include "engine/components/basic/opacity.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/basic/transform.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace semantics_test {

constexpr Color kBlue{0xff0000ff};

// Start alignment keeps each child at the left at its own width, so an expected rect such as (0,
// 0, 200, 40) comes straight from the box sizes.
ComponentRef column(std::vector<ComponentRef> children) {
  return make<Column>(std::move(children), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start});
}
ComponentRef box(double width, double height, ComponentRef child = nullptr) {
  return make<SizedBox>(width, height, std::move(child));
}
// Ids in visiting order, parents before children. Index 0 is therefore the root, and tests can
// refer to nodes by position, such as ids[2].
std::vector<SemanticsId> idsInOrder(const SemanticsTree& tree) {
  std::vector<SemanticsId> ids;
  tree.visitDepthFirst([&](const SemanticsNode& n, int) { ids.push_back(n.id); });
  return ids;
}

// The boxes are 40, 40, 20, 30 and 30 high, so they start at y = 0, 40, 80, 100 and 130. The
// excluded decoration still takes up 80 to 100 in layout, which is why the dump jumps from a
// bottom of 80 to a top of 100.
TEST(Semantics, ASmallScreenMatchesItsDump) {
  ComponentTester t({400, 300});
  t.pumpComponent(column({
      // The title, said once as a header; the visible text is left out.
      Semantics::container({.label = "Settings", .header = true},
                           make<ExcludeSemantics>(box(200, 40, make<Text>("Settings")))),
      // An icon button: the icon itself says nothing, the tooltip says what it does.
      make<Semantics>(SemanticsProperties{.button = true, .enabled = true},
                      make<Semantics>(SemanticsProperties{.tooltip = "Refresh"}, box(200, 40, make<Icon>("refresh")))),
      make<ExcludeSemantics>(box(200, 20, make<Text>("decoration"))),
      Semantics::container({.liveRegion = true}, box(200, 30, make<Text>("3 seconds left"))),
      make<MergeSemantics>(box(200, 30, make<Row>(std::vector<ComponentRef>{make<Text>("Wi-Fi"), make<Text>("On")}))),
  }));
  // Enabled after the only pump, with the dump read straight away, so the tree has to be built
  // from render objects that already exist.
  t.enableSemantics();

  EXPECT_EQ(t.dumpSemantics(),
            "root rect=(0, 0, 400, 300)\n"
            "  header label=\"Settings\" rect=(0, 0, 200, 40)\n"
            "  button enabled tooltip=\"Refresh\" rect=(0, 40, 200, 80)\n"
            "  live-region rect=(0, 100, 200, 130)\n"
            "    label=\"3 seconds left\" rect=(0, 100, 200, 130)\n"
            "  label=\"Wi-Fi\\nOn\" rect=(0, 130, 200, 160)\n");
  // The tooltip and the button role come from two nested annotations, neither a container.
  // Matching both on one node shows that they folded together.
  ASSERT_NE(t.findOneSemantics({.tooltip = "Refresh", .button = true}), nullptr);
  EXPECT_TRUE(t.findSemantics({.labelContaining = "decoration"}).empty());
}

// How annotations combine, shown by the dump of small trees (rects left out).
TEST(Semantics, AnnotationsCombineByTheRulesOfTheTree) {
  // `dump` is compared as a whole string, so it must list the root and all nodes below it,
  // indented by two spaces for each level.
  struct Case {
    const char* name;
    std::function<ComponentRef()> build;
    const char* dump;
  };
  const Case cases[] = {
      {"a text says its text", [] { return make<Text>("Hi"); }, "root\n  label=\"Hi\"\n"},
      {"an icon says nothing", [] { return make<Icon>("refresh"); }, "root\n"},
      {"a label says what an icon means",
       [] { return make<Semantics>(SemanticsProperties{.label = "Refresh"}, make<Icon>("refresh")); },
       "root\n  label=\"Refresh\"\n"},
      {"a button takes in its text",
       [] { return make<Semantics>(SemanticsProperties{.button = true, .enabled = false}, make<Text>("OK")); },
       "root\n  button disabled label=\"OK\"\n"},
      {"two buttons under one label stay two",
       [] {
         auto button = [](const char* text) {
           return make<Semantics>(SemanticsProperties{.button = true}, make<Text>(text));
         };
         // The label is not a container, yet it cannot absorb two separate buttons: one node would
         // lose which text belongs to which action. It becomes their parent instead, unlike the
         // single text that folds into its button in the case before.
         return make<Semantics>(SemanticsProperties{.label = "Tools"}, column({button("Cut"), button("Copy")}));
       },
       "root\n  label=\"Tools\"\n    button label=\"Cut\"\n    button label=\"Copy\"\n"},
      {"a container keeps its texts as children",
       [] { return Semantics::container({.label = "Card"}, column({make<Text>("A"), make<Text>("B")})); },
       "root\n  label=\"Card\"\n    label=\"A\"\n    label=\"B\"\n"},
      {"merging folds nodes and roles into one",
       [] {
         // Outside a merge the "Volume" container would be a node of its own. Here its label is
         // joined with the button's text by a newline, in child order, and the button role and
         // enabled state move to the one merged node.
         return make<MergeSemantics>(column({
             Semantics::container({.label = "Volume"}, box(10, 10)),
             make<Semantics>(SemanticsProperties{.button = true, .enabled = true}, make<Text>("Mute")),
         }));
       },
       "root\n  button enabled label=\"Volume\\nMute\"\n"},
      {"excluded, offstage and transparent subtrees say nothing",
       [] {
         // Opacity drops its child from the tree at 0.0 but not at 0.5, so "d" is the only text
         // left.
         return column({make<ExcludeSemantics>(make<Text>("a")), make<Offstage>(true, make<Text>("b")),
                        make<Opacity>(0.0, make<Text>("c")), make<Opacity>(0.5, make<Text>("d"))});
       },
       "root\n  label=\"d\"\n"},
      {"blocking hides what lies below, not above",
       [] { return make<Stack>(std::vector<ComponentRef>{make<Text>("A"), make<BlockSemantics>(make<Text>("B")), make<Text>("C")}); },
       "root\n  label=\"B\"\n  label=\"C\"\n"},
      {"blocking stops at the nearest node above",
       [] {
         // The "Panel" container bounds the block: "A", earlier in the same stack, disappears,
         // while the panel itself and its sibling "C" remain.
         return column({
             Semantics::container({.label = "Panel"},
                                  make<Stack>(std::vector<ComponentRef>{make<Text>("A"), make<BlockSemantics>(make<Text>("B"))})),
             make<Text>("C"),
         });
       },
       "root\n  label=\"Panel\"\n    label=\"B\"\n  label=\"C\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tester for each case, so no nodes or ids carry over from the one before.
    ComponentTester t({200, 200});
    t.pumpComponent(c.build());
    t.enableSemantics();
    // Without rects the expectations do not depend on how large the texts are laid out.
    EXPECT_EQ(t.dumpSemantics({.rects = false}), c.dump);
  }
}

TEST(BlockSemantics, HidesTheScreenBelowWhileItStaysPainted) {
  auto screen = [](bool blocking) {
    // StackFit::expand stretches the coloured box over the whole 300 x 200 view. Without it the
    // box could shrink to its column, and the pixel probed at (290, 190) might not be blue.
    return make<Stack>(
        std::vector<ComponentRef>{
            make<ColoredBox>(kBlue, column({make<Text>("Below"),
                                            make<Semantics>(SemanticsProperties{.button = true}, make<Text>("Press"))})),
            make<BlockSemantics>(make<Center>(Semantics::container({.label = "Dialog"}, box(100, 50))), blocking),
        },
        Alignment::topLeft(), StackFit::expand);
  };
  ComponentTester t({300, 200});
  t.pumpComponent(screen(true));
  t.enableSemantics();
  // The dialog is centred: (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75 give its top left corner.
  EXPECT_EQ(t.dumpSemantics(), "root rect=(0, 0, 300, 200)\n  label=\"Dialog\" rect=(100, 75, 200, 125)\n");
  // This pixel lies outside the dialog, so its blue can come only from the screen below, which is
  // silent but still painted.
  EXPECT_EQ(t.colorAt({290, 190}), kBlue);

  // Without the block the screen below comes back, and goes again with it.
  t.pumpComponent(screen(false));
  EXPECT_EQ(t.dumpSemantics({.rects = false}),
            "root\n  label=\"Below\"\n  button label=\"Press\"\n  label=\"Dialog\"\n");
  // Two nodes, not three: "Below" and the button, which takes in the text "Press". Nothing is
  // removed, so the dialog keeps its node while the others return.
  EXPECT_EQ(t.lastSemanticsUpdate().added.size(), 2u);
  EXPECT_TRUE(t.lastSemanticsUpdate().removed.empty());

  t.pumpComponent(screen(true));
  EXPECT_EQ(t.lastSemanticsUpdate().removed.size(), 2u);
  EXPECT_TRUE(t.findSemantics({.label = "Below"}).empty());
  EXPECT_EQ(t.colorAt({290, 190}), kBlue);
}

// Each of the three column children yields one node, so the depth-first order is root, title,
// status, action. The steps rely on this when they expect ids[2] for the status and ids[3] for the
// action.
TEST(Semantics, IdsStayAndTheChangeListNamesOnlyWhatChanged) {
  auto screen = [](const char* status, const char* action, Color background) {
    return make<ColoredBox>(background, column({
        Semantics::container({.label = "Title", .header = true}, box(100, 20)),
        box(100, 20, make<Text>(status)),
        make<Semantics>(SemanticsProperties{.label = action, .button = true}, box(100, 20)),
    }));
  };
  ComponentTester t({200, 100});
  t.pumpComponent(screen("Idle", "Go", kBlue));
  t.enableSemantics();
  const std::vector<SemanticsId> ids = idsInOrder(t.semantics());
  ASSERT_EQ(ids.size(), 4u);
  // Updates list ids in ascending order, while the traversal follows the tree, so a sorted copy is
  // compared and `ids` keeps its positions for the steps below.
  std::vector<SemanticsId> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(t.lastSemanticsUpdate().added, sorted);  // the first build adds every node

  // Each step is compared with the state the previous one left, starting from "Idle", "Go" and
  // blue. Reordering the steps would change the expected lists.
  struct Step {
    const char* status;
    const char* action;
    Color background;
    std::vector<SemanticsId> changed;
  };
  const Step steps[] = {
      {"Busy", "Go", kBlue, {ids[2]}},        // a text: laid out again
      {"Busy", "Stop", kBlue, {ids[3]}},      // an annotation's label: no layout
      {"Busy", "Stop", colors::white, {}},    // a repaint only
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.status) + " / " + s.action);
    t.pumpComponent(screen(s.status, s.action, s.background));
    // Comparing the full sequence checks that no node was replaced and that none changed place.
    EXPECT_EQ(idsInOrder(t.semantics()), ids);
    // The fields left out of the initializer are empty and take part in the comparison, so this
    // also asserts that nothing was added or removed.
    EXPECT_EQ(t.lastSemanticsUpdate(), (SemanticsUpdate{.changed = s.changed}));
  }
  EXPECT_EQ(t.semantics().find(ids[2])->properties.label, "Busy");
  EXPECT_EQ(t.semantics().find(ids[3])->properties.label, "Stop");
}

TEST(Semantics, RectsAreInTheViewsLogicalCoordinatesUnderTransformsAndPadding) {
  auto screen = [](Matrix4 transform) {
    return make<Padding>(EdgeInsets::all(10),
                         make<Align>(Alignment::topLeft(),
                                     make<Transform>(transform, Semantics::container({.label = "Box"}, box(20, 10)))));
  };
  ComponentTester t({200, 100}, 2.0);
  // The scaling applies to the box first and the translation after it. In the opposite order the
  // offset would be doubled too, and the left edge would land at 10 + 60 = 70 instead of 40.
  t.pumpComponent(screen(Matrix4::translation(30, 40) * Matrix4::scaling(2, 2)));
  t.enableSemantics();
  const SemanticsNode* node = t.findOneSemantics({.label = "Box"});
  ASSERT_NE(node, nullptr);
  // Left is 10 + 30 = 40 and top is 10 + 40 = 50; the 20 x 10 box doubles to 40 x 20, which gives
  // right 80 and bottom 70. The 2.0 passed to the tester does not enter the rect.
  EXPECT_EQ(node->rect, Rect(40, 50, 80, 70));

  // A new transform moves the node without any layout.
  SemanticsId id = node->id;
  t.pumpComponent(screen(Matrix4::identity()));
  EXPECT_EQ(t.lastFrame().layouts, 0);
  // Looked up again by id, which shows that the same node moved. With the identity only the
  // padding is left: the box runs from (10, 10) to (30, 20).
  EXPECT_EQ(t.semantics().find(id)->rect, Rect(10, 10, 30, 20));
  EXPECT_EQ(t.lastSemanticsUpdate(), (SemanticsUpdate{.changed = {id}}));
}

TEST(Semantics, TearingDownASubtreeRemovesItsNodes) {
  auto screen = [](bool withPanel) {
    std::vector<ComponentRef> children{make<Text>("Keep")};
    if (withPanel) {
      children.push_back(Semantics::container(
          {.label = "Panel"},
          column({make<Text>("One"), make<Semantics>(SemanticsProperties{.button = true}, make<Text>("Two"))})));
    }
    return column(std::move(children));
  };
  ComponentTester t({200, 200});
  t.pumpComponent(screen(true));
  t.enableSemantics();
  std::vector<SemanticsId> gone;
  // "Two" finds the button, since the text has folded into it, so the panel's subtree accounts for
  // exactly these three nodes.
  for (const char* label : {"Panel", "One", "Two"}) {
    const SemanticsNode* node = t.findOneSemantics({.label = label});
    ASSERT_NE(node, nullptr);
    gone.push_back(node->id);
  }
  // The removed list is compared in ascending id order, like the added list.
  std::sort(gone.begin(), gone.end());

  t.pumpComponent(screen(false));
  // The root counts as changed because it lost a child: the column makes no node, so the panel
  // hung directly from the root. "Keep" is in neither list, as its node is untouched.
  EXPECT_EQ(t.lastSemanticsUpdate(), (SemanticsUpdate{.removed = gone, .changed = {t.semantics().rootId()}}));
  for (SemanticsId id : gone) EXPECT_FALSE(t.semantics().contains(id));
  EXPECT_EQ(t.dumpSemantics({.rects = false}), "root\n  label=\"Keep\"\n");
}

}  // namespace semantics_test
}  // namespace ve
