/*
 * Holds the elevation, shape and visual density helpers to exact figures, so that a changed level
 * or rounding shows up as a failed expectation. Each test passes literal inputs and compares the
 * result with a literal or with another call to the same helpers. The tests share no fixture or
 * state, so their order does not matter.
 */
#include "engine/material/elevation.h"

#include <gtest/gtest.h>

#include "engine/material/shape.h"
#include "engine/material/visual_density.h"

namespace ve {
namespace elevation_test {

TEST(Elevation, ShadowsFollowThePublishedLevels) {
  EXPECT_TRUE(elevationShadows(0, colors::black).isNone());
  EXPECT_TRUE(elevationShadows(-3, colors::black).isNone());
  EXPECT_TRUE(elevationShadows(std::nan(""), colors::black).isNone());

  const ElevationShadows level3 = elevationShadows(6, colors::black);
  // 30 % of 255 is 76.5, which rounds up to 77 (0x4d); 15 % is 38.25, which rounds to 38 (0x26).
  EXPECT_EQ(level3.key.color, Color(0x4d000000));      // 30 %
  EXPECT_EQ(level3.ambient.color, Color(0x26000000));  // 15 %
  EXPECT_EQ(level3.key.offset, Offset(0, 1));
  EXPECT_EQ(level3.ambient.offset, Offset(0, 4));
  EXPECT_EQ(level3.ambient.spreadRadius, 3.0);
  EXPECT_GT(level3.ambient.blurRadius, level3.key.blurRadius);

  // Between levels 1 (at 1) and 2 (at 3) the figures blend; above level 5 they stay.
  const ElevationShadows between = elevationShadows(2, colors::black);
  // Elevation 2 is halfway from 1 to 3, so each figure is the mean of its two neighbours.
  EXPECT_EQ(between.ambient.offset, Offset(0, 1.5));
  EXPECT_EQ(between.ambient.spreadRadius, 1.5);
  EXPECT_EQ(elevationShadows(40, colors::black).ambient.offset, elevationShadows(12, colors::black).ambient.offset);
  // The shadow colour's own alpha scales both.
  EXPECT_EQ(elevationShadows(6, Color(0x80000000)).key.color, Color(0x26000000));
}

TEST(Elevation, SurfaceTintGrowsWithElevation) {
  const struct {
    double elevation, opacity;
  } cases[] = {{0, 0}, {1, 0.05}, {3, 0.08}, {6, 0.11}, {8, 0.12}, {12, 0.14}, {100, 0.14}, {2, 0.065}};
  // The last case is a blend: halfway between 5 % and 8 % is 6.5 %. The tolerance allows for
  // floating-point error, and the elevation is printed to tell which case failed.
  for (const auto& c : cases) EXPECT_NEAR(surfaceTintOpacity(c.elevation), c.opacity, 1e-12) << c.elevation;

  const Color surface(0xfffbf8ff), tint(0xff525a92);
  EXPECT_EQ(surfaceAtElevation(surface, tint, 0), surface);
  EXPECT_EQ(surfaceAtElevation(surface, colors::transparent, 12), surface);
  EXPECT_EQ(surfaceAtElevation(surface, tint, 3), surface.blendedWith(tint.withOpacity(0.08)));
  EXPECT_TRUE(surfaceAtElevation(surface, tint, 12).isOpaque());
}

TEST(Shapes, OutlinesOnARectAndTheirBlend) {
  const Rect r = Rect::fromLTWH(0, 0, 100, 40);
  EXPECT_EQ(OutlinedShape::stadium().toRRect(r), RRect::circular(r, 20));
  // A circle takes the shorter side, 40, as its diameter and is centred: (100 - 40) / 2 puts its
  // left edge at 30.
  EXPECT_EQ(OutlinedShape::circle().toRRect(r), RRect::circular(Rect::fromLTWH(30, 0, 40, 40), 20));
  EXPECT_EQ(OutlinedShape::rounded(16).toRRect(r), RRect::circular(r, 16));
  EXPECT_EQ(OutlinedShape::lerp(OutlinedShape::rounded(4), OutlinedShape::rounded(16), 0.5).topLeft,
            Radius::circular(10));
  // A side that appears fades in its own colour instead of from black.
  const BorderSide appearing = BorderSide::lerp(BorderSide::none(), {Color(0xff336699), 2}, 0.5);
  // Halfway in, the width is 1 of 2 and the alpha is half of 255, rounded to 0x80, while red,
  // green and blue stay at full value.
  EXPECT_EQ(appearing, (BorderSide{Color(0x80336699), 1}));
}

TEST(VisualDensity, StepsAreFourPixelsAndClamped) {
  EXPECT_EQ(VisualDensity::compact().baseSizeAdjustment(), Offset(-8, -8));
  EXPECT_EQ(VisualDensity::of(-9, 9), (VisualDensity{-4, 4}));
  // A NaN density counts as 0 on its own axis and leaves the other axis alone.
  EXPECT_EQ(VisualDensity::of(std::nan(""), 1), (VisualDensity{0, 1}));
}

}  // namespace elevation_test
}  // namespace ve
