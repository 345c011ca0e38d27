// The solver at the edges of sRGB: round trips of extreme colours, requests far outside the
// gamut, and the degenerate inputs.
#include "engine/material/dynamic_color/hct_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/material/dynamic_color/hct.h"

namespace ve::dynamic_color {
namespace hct_solver_test {

double hueDistance(double a, double b) { return 180.0 - std::abs(std::abs(a - b) - 180.0); }

TEST(HctSolver, ExtremeColoursSurviveARoundTrip) {
  for (uint32_t argb : {0xffff0000u, 0xff0000ffu, 0xff00ff00u, 0xff000000u, 0xffffffffu, 0xff808080u, 0xffffff00u,
                        0xff00ffffu, 0xffff00ffu, 0xff010101u, 0xfffefefeu}) {
    const Hct h = Hct::fromColor(Color(argb));
    EXPECT_EQ(solveHct(h.hue, h.chroma, h.tone), Color(argb)) << std::hex << argb;
  }
}

TEST(HctSolver, OutOfGamutRequestsKeepHueAndToneAndTakeTheMostChromaThatFits) {
  // Pure red and pure blue are the sRGB gamut's corners at their hues; asking for far more
  // chroma at their hue and tone must land on them (or beside them, within rounding).
  for (uint32_t argb : {0xffff0000u, 0xff0000ffu}) {
    const Hct corner = Hct::fromColor(Color(argb));
    const Hct got = Hct::from(corner.hue, 200, corner.tone);
    EXPECT_NEAR(got.hue, corner.hue, 1.0) << std::hex << argb;
    EXPECT_NEAR(got.tone, corner.tone, 0.5) << std::hex << argb;
    EXPECT_NEAR(got.chroma, corner.chroma, 1.0) << std::hex << argb;
  }
  // Across hues and tones: the answer keeps the tone, and the hue wherever the colour has enough
  // chroma for 8-bit rounding not to swamp it; asking for even more chroma changes nothing.
  for (double hue = 0; hue < 360; hue += 15) {
    for (double tone : {5.0, 20.0, 50.0, 80.0, 95.0}) {
      const Hct got = Hct::from(hue, 150, tone);
      EXPECT_NEAR(got.tone, tone, 0.5) << hue << " " << tone;
      if (got.chroma > 15) {
        EXPECT_LT(hueDistance(got.hue, hue), 3.0) << hue << " " << tone;
      }
      EXPECT_LT(got.chroma, 150);
      EXPECT_EQ(solveHct(hue, 1000, tone), got.color) << hue << " " << tone;
    }
  }
}

TEST(HctSolver, GreysBlackWhiteAndNonsense) {
  EXPECT_EQ(solveHct(123, 50, 0), Color(0xff000000));
  EXPECT_EQ(solveHct(123, 50, 100), Color(0xffffffff));
  EXPECT_EQ(solveHct(123, 0, 50), Hct::fromColor(Color(0xff777777)).color);  // L* 50 is 0x777777
  const Color grey = solveHct(300, 0, 40);
  EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue());
  EXPECT_EQ(solveHct(-60, 30, 50), solveHct(300, 30, 50));  // hue modulo 360
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [h, c, t] : {std::tuple{nan, 30.0, 50.0}, {30.0, nan, 50.0}, {30.0, 30.0, nan}, {inf, 30.0, 50.0},
                         {30.0, 30.0, inf}}) {
    EXPECT_EQ(solveHct(h, c, t), Color(0xff000000));
  }
}

}  // namespace hct_solver_test
}  // namespace ve::dynamic_color
