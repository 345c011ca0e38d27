// What both window views decide the same way: a frame the memory allows, the pixels a present
// covers, the loop's sleep and the lifecycle of the window's condition.
#include "engine/embedding/view_policy.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/embedding/frame_memory.h"

namespace ve {
namespace view_policy_test {

TEST(ViewPolicy, AFrameShrinksUntilTheMemoryIsThereAndIsEmptyWithoutAny) {
  std::vector<uint32_t> memory(100 * 100);
  const struct {
    const char* name;
    size_t pixelsGiven;  // the most pixels the system gives
    int width, height;
  } cases[] = {
      {"enough memory: the window's size", 100 * 100, 100, 60},
      {"less: seven tenths of each side, again and again", 40 * 40, 49, 29},
      {"none", 0, 0, 0},
  };
  for (const auto& c : cases) {
    ViewFrame frame;
    std::vector<FrameSize> asked;
    resizeFrameForWindow(frame, 100, 60, [&](int w, int h) {
      asked.push_back({w, h});
      return size_t(w) * size_t(h) <= c.pixelsGiven ? memory.data() : nullptr;
    });
    EXPECT_EQ(frame.width(), c.width) << c.name;
    EXPECT_EQ(frame.height(), c.height) << c.name;
    ASSERT_FALSE(asked.empty()) << c.name;
    EXPECT_EQ(asked.front(), affordableFrameSize(100, 60)) << c.name;
  }
}

TEST(ViewPolicy, APresentCoversWholePixelsInsideTheFrame) {
  const struct {
    const char* name;
    Rect dirty;
    std::optional<PixelArea> area;
  } cases[] = {
      {"whole pixels", Rect(1, 2, 3, 4), PixelArea{1, 2, 3, 4}},
      {"fractions round outwards", Rect(0.5, 0.25, 2.5, 3.75), PixelArea{0, 0, 3, 4}},
      {"clipped to the frame", Rect(-5, -5, 50, 50), PixelArea{0, 0, 8, 6}},
      {"beside the frame: nothing", Rect(9, 0, 12, 4), std::nullopt},
      {"empty: nothing", Rect(2, 2, 2, 5), std::nullopt},
  };
  std::vector<uint32_t> memory(8 * 6);
  for (const auto& c : cases) {
    ViewFrame frame;
    frame.resize(memory.data(), 8, 6);
    const std::optional<PixelArea> area = takePresented(frame, c.dirty);
    ASSERT_EQ(area.has_value(), c.area.has_value()) << c.name;
    // A frame that was presented is defined; one that was not stays as it was.
    EXPECT_EQ(frame.isDefined(), c.area.has_value()) << c.name;
    if (!area) continue;
    EXPECT_EQ(area->x0, c.area->x0) << c.name;
    EXPECT_EQ(area->y0, c.area->y0) << c.name;
    EXPECT_EQ(area->x1, c.area->x1) << c.name;
    EXPECT_EQ(area->y1, c.area->y1) << c.name;
  }
}

// Rounding down would wake the loop before its deadline, to find nothing due and sleep 0 ms.
TEST(ViewPolicy, TheSleepRoundsUpToWholeMilliseconds) {
  const struct {
    std::optional<Duration> wait;
    std::optional<int64_t> ms;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {Duration(0), 0},
      {Duration(1), 1},
      {Duration(1000), 1},
      {Duration(16001), 17},
  };
  for (const auto& c : cases) EXPECT_EQ(sleepMilliseconds(c.wait), c.ms) << (c.wait ? c.wait->count() : -999);
}

TEST(ViewPolicy, MinimizedOutranksHiddenWhichOutranksFocus) {
  const struct {
    WindowCondition window;
    AppLifecycleState state;
  } cases[] = {
      {{false, false, true}, AppLifecycleState::resumed},
      {{false, false, false}, AppLifecycleState::inactive},
      {{false, true, true}, AppLifecycleState::hidden},
      {{false, true, false}, AppLifecycleState::hidden},
      {{true, true, true}, AppLifecycleState::paused},
      {{true, false, false}, AppLifecycleState::paused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lifecycleOf(c.window), c.state)
        << c.window.minimized << c.window.hidden << c.window.focused;
  }
}

}  // namespace view_policy_test
}  // namespace ve
