/*
 * Checks rect emptiness and half-open edges, then matrix composition, inversion and transformed
 * bounds, using small values that can be worked out by hand.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ve {
namespace geometry_test {

TEST(Rect, IntersectionAndEmptiness) {
  struct Case { Rect a, b, expected; };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},       // touching edges share no pixel
      {{0, 0, 10, 10}, {nan, 0, 5, 5}, {}},        // NaN makes a rect empty
      {{0, 0, 10, 10}, {2, 2, 1, 1}, {}},          // inverted is empty
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.intersect(c.b), c.expected);
  EXPECT_TRUE(Rect(0, 0, nan, 1).isEmpty());
  EXPECT_FALSE(Rect(0, 0, 10, 10).contains({10, 5}));
  EXPECT_TRUE(Rect(0, 0, 10, 10).contains({0, 0}));
  // A default Rect is empty, so it is ignored and does not stretch the union to the origin.
  EXPECT_EQ(Rect().expandToInclude({1, 2, 3, 4}), Rect(1, 2, 3, 4));
}

TEST(Matrix4, ComposesInverseAndBoundsOfTransformedRect) {
  Matrix4 m = Matrix4::translation(10, 20) * Matrix4::scaling(2, 3);
  // Scaling applies first: (1, 1) becomes (2, 3), then moves to (12, 23).
  EXPECT_EQ(m.transformPoint({1, 1}), Offset(12, 23));
  Matrix4 inv;
  ASSERT_TRUE(m.invert(inv));
  Offset back = inv.transformPoint({12, 23});
  // The inverse multiplies by a rounded 1/6, so exact equality is not demanded.
  EXPECT_NEAR(back.dx, 1, 1e-12);
  EXPECT_NEAR(back.dy, 1, 1e-12);
  EXPECT_EQ(m.transformRect({0, 0, 5, 5}), Rect(10, 20, 20, 35));
  EXPECT_FALSE(Matrix4::scaling(0, 1).invert(inv));

  // A rotation by 90 degrees: the bounds of the rotated square.
  Matrix4 rot;
  // Maps (x, y) to (-y, x), so the corner (4, 2) lands on (-2, 4).
  rot(0, 0) = 0; rot(0, 1) = -1; rot(1, 0) = 1; rot(1, 1) = 0;
  Rect r = rot.transformRect({0, 0, 4, 2});
  EXPECT_EQ(r, Rect(-2, 0, 0, 4));
}

}  // namespace geometry_test
}  // namespace ve
