// What an element offers the components built below it while it rebuilds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/components/basic/builder.h"
#include "engine/components/basic/sized_box.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace element_test {

TEST(ComponentElement, ItsRenderObjectStaysReachableWhileItsChildUpdates) {
  ComponentTester t;
  GlobalKey outer;
  std::vector<RenderObject*> seen;
  // The outer builder's child takes each new configuration in place; the inner builder, built
  // during that update, asks the outer element for its render object.
  auto tree = [&](double height) {
    return make<Builder>(
        [&, height](BuildContext&) {
          return make<SizedBox>(10.0, height, make<Builder>([&](BuildContext&) {
                                  seen.push_back(outer.currentElement()->renderObject());
                                  return make<SizedBox>(1.0, 1.0);
                                }));
        },
        outer);
  };
  t.pumpComponent(tree(10));
  t.pumpComponent(tree(20));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1], nullptr);
  EXPECT_EQ(seen[1], outer.currentRenderObject());
}

}  // namespace element_test
}  // namespace ve
