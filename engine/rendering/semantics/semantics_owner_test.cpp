// Turning semantics on and off, and who hears about the changes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/rendering/render_test_support.h"
#include "engine/rendering/semantics/render_semantics_annotations.h"
#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {
namespace semantics_owner_test {

using testing::ProbeBox;
using testing::TestView;

std::unique_ptr<RenderSemanticsAnnotations> labelled(std::string label) {
  auto r = std::make_unique<RenderSemanticsAnnotations>(SemanticsProperties{.label = std::move(label)});
  r->setChild(std::make_unique<ProbeBox>());
  return r;
}

TEST(SemanticsOwner, IsOnOnlyWhileAHandleLivesAndStartsAfreshWhenAskedAgain) {
  TestView v;
  auto* annotation = v.setChild(labelled("A"));
  v.frame();
  EXPECT_FALSE(v.owner.semanticsEnabled());
  EXPECT_EQ(v.owner.semanticsTree(), nullptr);
  annotation->setProperties({.label = "B"});
  EXPECT_FALSE(v.owner.hasDirtyWork());  // nothing is kept for semantics while they are off

  std::vector<SemanticsUpdate> heard;
  SemanticsHandle first = v.owner.ensureSemantics([&](const SemanticsUpdate& u) { heard.push_back(u); });
  SemanticsHandle second = v.owner.ensureSemantics();
  v.frame();
  ASSERT_NE(v.owner.semanticsTree(), nullptr);
  EXPECT_EQ(v.owner.semanticsTree()->size(), 2u);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].added.size(), 2u);

  v.frame();  // nothing changed: no one is told
  EXPECT_EQ(heard.size(), 1u);

  first.release();
  annotation->setProperties({.label = "C"});
  v.frame();
  EXPECT_EQ(heard.size(), 1u);  // a released handle's listener hears nothing more
  EXPECT_EQ(v.owner.semanticsTree()->find(annotation->semanticsId())->properties.label, "C");

  second.release();
  v.frame();
  EXPECT_EQ(v.owner.semanticsTree(), nullptr);

  // Changes made while off are not lost: asking again builds the whole tree anew.
  annotation->setProperties({.label = "D"});
  SemanticsHandle third = v.owner.ensureSemantics();
  v.frame();
  EXPECT_EQ(v.owner.semanticsTree()->find(annotation->semanticsId())->properties.label, "D");
}

TEST(SemanticsOwner, HandlesMayBeReleasedByTheirListenerOrOutliveTheOwner) {
  std::optional<SemanticsHandle> handle;
  {
    TestView v;
    v.setChild(labelled("A"));
    int calls = 0;
    handle = v.owner.ensureSemantics([&](const SemanticsUpdate&) {
      ++calls;
      handle->release();
    });
    v.frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(v.owner.semanticsEnabled());

    handle = v.owner.ensureSemantics();
  }
  handle->release();  // the owner is gone: nothing to do, nothing touched
}

}  // namespace semantics_owner_test
}  // namespace ve
