// A magnifier over a screen of about a thousand components at 1280 x 720: a full frame of the
// screen with the lens (build, layout, paint, raster) against a frame in which only the lens
// moved, which repaints its old and new areas from the cached backdrop and paints nothing of
// the screen beneath.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/raw_magnifier.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/basic/transform.h"
#include "engine/components/core/stateful.h"

namespace {

using namespace ve;

constexpr int kRows = 20;
constexpr int kColumns = 10;
constexpr double kLens = 230;

ComponentRef screen() {
  std::vector<ComponentRef> rows;
  for (int r = 0; r < kRows; ++r) {
    std::vector<ComponentRef> cells;
    for (int c = 0; c < kColumns; ++c) {
      BoxDecoration decoration{.color = Color(0xffe8eef8), .borderRadius = BorderRadius::circular(6)};
      cells.push_back(make<SizedBox>(
          120.0, 32.0,
          make<DecoratedBox>(decoration,
                             make<Padding>(EdgeInsets::all(4),
                                           make<Center>(make<Text>("Item " + std::to_string(r * kColumns + c),
                                                                   TextStyle{.fontSize = 13}))))));
    }
    rows.push_back(make<Row>(cells, FlexOptions{.mainAxisAlignment = MainAxisAlignment::spaceEvenly}));
  }
  return make<ColoredBox>(colors::white, make<Column>(rows, FlexOptions{.mainAxisAlignment = MainAxisAlignment::spaceEvenly}));
}

// The lens above the finger, as the press-and-hold loupe draws it; the finger is its state.
class Loupe : public StatefulComponent {
 public:
  std::shared_ptr<StateBase> createState() const override;
};
class LoupeState : public State<Loupe> {
 public:
  Offset finger{640, 400};

 protected:
  ComponentRef build(BuildContext&) override {
    const Offset topLeft{finger.dx - kLens / 2, finger.dy - 70 - kLens};
    const Offset centre = topLeft + Offset(kLens / 2, kLens / 2);
    MagnifierDecoration ring{.border = {Color(0xfff2eaf2), 2}, .shadows = {BoxShadow{Color(0x66000000), {0, 3}, 8, 0}}};
    return make<Transform>(Matrix4::translation(topLeft.dx, topLeft.dy),
                           make<RawMagnifier>(Size{kLens, kLens}, 1.5, finger - centre, ring,
                                              make<ColoredBox>(Color(0x12000000))));
  }
};
std::shared_ptr<StateBase> Loupe::createState() const { return std::make_shared<LoupeState>(); }

ComponentRef app() { return make<Stack>(std::vector<ComponentRef>{screen(), make<FloatingLayer>(make<Loupe>())}); }

void BM_MagnifierScreenFullFrame(benchmark::State& state) { bench::runFullFrames(state, app()); }
BENCHMARK(BM_MagnifierScreenFullFrame)->Unit(benchmark::kMicrosecond);

// The finger moves 4 pixels a frame, back and forth.
void BM_MagnifierOnlyTheLensMoved(benchmark::State& state) {
  bench::Screen screen(app());
  screen.frame();
  LoupeState* loupe = bench::findState<LoupeState>(screen.root());
  int step = 0;
  for (auto _ : state) {
    loupe->setState([&] { loupe->finger.dx = 600 + 4 * (step++ % 20); });
    screen.frame();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  const FrameStats& s = screen.binding().lastFrame();
  state.counters["paints"] = s.paints;
  state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
  state.counters["backdropRepaintedPixels"] = s.backdropRepainted.width() * s.backdropRepainted.height();
}
BENCHMARK(BM_MagnifierOnlyTheLensMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
