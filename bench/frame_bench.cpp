// Frames of a tree of about a thousand components at 1280 x 720: a full first frame (build,
// layout, paint, raster) and a frame after one leaf's text changed, which should cost a small
// fraction of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/components/basic/text.h"
#include "engine/components/animation/animation_controller.h"
#include "engine/components/basic/fade_transition.h"

namespace {

using namespace ve;

constexpr int kRows = 20;
constexpr int kColumns = 10;  // 200 cells of five components each, plus rows and labels

// The one leaf that changes.
class Counter : public StatefulComponent {
 public:
  // Defined below CounterState, because making the state needs its complete type.
  std::shared_ptr<StateBase> createState() const override;
};
class CounterState : public State<Counter> {
 public:
  // Public so that a benchmark can change it from outside, within setState().
  int value = 0;

 protected:
  ComponentRef build(BuildContext&) override { return make<Text>(std::to_string(value), TextStyle{.fontSize = 13}); }
};
std::shared_ptr<StateBase> Counter::createState() const { return std::make_shared<CounterState>(); }

// With `fade`, the changing cell fades by that animation.
ComponentRef cell(int row, int column, const std::shared_ptr<ValueListenable<double>>& fade) {
  // One fixed cell, which would otherwise read "Item 74", holds the counter. Only this cell is
  // wrapped in the fade, so the other 199 are the same in every benchmark.
  const bool changing = row == 7 && column == 4;
  ComponentRef label = changing ? ComponentRef(make<Counter>())
                                : make<Text>("Item " + std::to_string(row * kColumns + column), TextStyle{.fontSize = 13});
  if (changing && fade) label = make<FadeTransition>(fade, label);
  BoxDecoration decoration{.color = Color(0xffe8eef8), .borderRadius = BorderRadius::circular(6)};
  // Ten cells of 120 take 1200 of the 1280 pixels across, and twenty rows of 32 take 640 of the
  // 720 down, so the grid fits the default window with room for even spacing.
  return make<SizedBox>(120.0, 32.0,
                        make<DecoratedBox>(decoration, make<Padding>(EdgeInsets::all(4), make<Center>(label))));
}

ComponentRef tree(const std::shared_ptr<ValueListenable<double>>& fade = nullptr) {
  std::vector<ComponentRef> rows;
  for (int r = 0; r < kRows; ++r) {
    std::vector<ComponentRef> cells;
    for (int c = 0; c < kColumns; ++c) cells.push_back(cell(r, c, fade));
    rows.push_back(make<Row>(cells, FlexOptions{.mainAxisAlignment = MainAxisAlignment::spaceEvenly}));
  }
  return make<ColoredBox>(colors::white, make<Column>(rows, FlexOptions{.mainAxisAlignment = MainAxisAlignment::spaceEvenly}));
}

// The tree's description is made once, before timing; each iteration then pays for a new screen
// and its first frame. The elements are counted in the untimed callback.
void BM_FrameFull(benchmark::State& state) {
  int components = 0;
  bench::runFullFrames(state, tree(), bench::metrics(), [&](bench::Screen& screen) {
    // Reset for each screen, so the counter reports one tree and not the sum over all iterations.
    components = 0;
    std::function<void(Element&)> count = [&](Element& e) {
      ++components;
      e.visitChildren(count);
    };
    count(screen.root());
  });
  state.counters["elements"] = components;
}
BENCHMARK(BM_FrameFull)->Unit(benchmark::kMillisecond);

void BM_FrameOneLeafChanged(benchmark::State& state) {
  bench::Screen screen(tree());
  screen.frame();
  // Looked up once, outside the timed loop. The pointer stays good because the tree is never
  // replaced while the loop runs.
  CounterState* counter = bench::findState<CounterState>(screen.root());
  for (auto _ : state) {
    // Wraps after 999, so the text never grows beyond three digits however many iterations run.
    counter->setState([&] { counter->value = (counter->value + 1) % 1000; });
    screen.frame();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  // These counters describe the last iteration's frame only, not a mean.
  bench::reportFrame(state, screen.binding().lastFrame());
}
BENCHMARK(BM_FrameOneLeafChanged)->Unit(benchmark::kMicrosecond);

// A frame in which one animation runs (a fade over one cell): only the faded cell repaints.
void BM_FrameOneAnimationRunning(benchmark::State& state) {
  // Starts without an app because the fade needs this screen's frame scheduler, and the tree needs
  // the fade; the tree is attached once both exist.
  bench::Screen screen(nullptr, bench::metrics(), bench::Clock::fake);
  // At 16 ms a step, an hour lasts for 225,000 frames before the fade reaches its end.
  auto fade = std::make_shared<AnimationController>(screen.binding().frameScheduler(), std::chrono::hours(1));
  screen.binding().attachRootComponent(tree(fade));
  screen.frame();
  fade->forward();
  for (auto _ : state) {
    // The fake clock moves only here, so every frame sees the same step of animation time whatever
    // the machine's speed.
    screen.loop().fakeClock()->advance(std::chrono::milliseconds(16));
    screen.frame();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  const FrameStats& s = screen.binding().lastFrame();
  state.counters["builds"] = s.builds;
  state.counters["paints"] = s.paints;
  state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
}
BENCHMARK(BM_FrameOneAnimationRunning)->Unit(benchmark::kMicrosecond);

// Measures what asking for a frame costs when nothing has changed since the first one. The pixels
// are left alone here; it is the result of frame() that is kept from being optimized away.
void BM_FrameNothingChanged(benchmark::State& state) {
  bench::Screen screen(tree());
  screen.frame();
  for (auto _ : state) benchmark::DoNotOptimize(screen.frame());
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
