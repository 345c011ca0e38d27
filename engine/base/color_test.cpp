/*
 * Pins exact channel results for colour packing, opacity clamping, source-over blending and
 * interpolation.
 */
#include "engine/base/color.h"

#include <gtest/gtest.h>

namespace ve {
namespace color_test {

TEST(Color, ChannelsOpacityAndBlending) {
  Color c(0x80112233);
  EXPECT_EQ(c.alpha(), 0x80);
  EXPECT_EQ(c.red(), 0x11);
  EXPECT_EQ(c.withOpacity(1.0), Color(0xff112233));
  EXPECT_EQ(c.withOpacity(0.0), Color(0x00112233));
  EXPECT_EQ(c.withOpacity(2.0), Color(0xff112233));  // clamped
  // Alpha 0x80 is 128/255, so white keeps 255 * 127/255 = 127, which is 0x7f.
  EXPECT_EQ(colors::white.blendedWith(Color(0x80000000)), Color(0xff7f7f7f));
  EXPECT_EQ(colors::transparent.blendedWith(Color(0x80ff0000)), Color(0x80ff0000));
  // 255 * 0.5 = 127.5 rounds up to 128, which is 0x80.
  EXPECT_EQ(Color::lerp(colors::black, colors::white, 0.5), Color(0xff808080));
}

}  // namespace color_test
}  // namespace ve
