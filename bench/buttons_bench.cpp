// Hovering along a row of 20 icon buttons: each step leaves one button and enters the next, so
// a frame should repaint those two and nothing else. Counters per step: the pixels and the
// objects painted again, against a full frame of the same window.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_support.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/material/icon_button.h"
#include "engine/material/theme.h"

namespace {

using namespace ve;

constexpr int kButtons = 20;
constexpr double kWidth = 1000, kHeight = 200;

ComponentRef row() {
  static const char* kIcons[] = {"home", "search", "settings", "star", "send", "delete", "edit", "share", "info", "help"};
  std::vector<ComponentRef> buttons;
  for (int i = 0; i < kButtons; ++i) buttons.push_back(make<IconButton>(kIcons[i % 10], [] {}));
  const ThemeRef theme = std::make_shared<const ThemeData>(ThemeData::fromSeed(Color(0xff3d5afe), Brightness::light));
  return make<Theme>(theme, make<ColoredBox>(theme->colorScheme.surface,
                                             make<Center>(make<Row>(std::move(buttons), FlexOptions{.mainAxisSize = MainAxisSize::min}))));
}

PointerEvent mouseAt(PointerPhase phase, Offset at) {
  PointerEvent e;
  e.phase = phase;
  e.kind = PointerDeviceKind::mouse;
  e.position = at;
  return e;
}

// Where button i's centre is: the row of 40-wide buttons is centred in the window.
Offset buttonCentre(int i) { return {(kWidth - kButtons * 40.0) / 2 + 20 + 40.0 * i, kHeight / 2}; }

void BM_HoverAlongIconButtons(benchmark::State& state) {
  bench::Screen screen(row(), bench::metrics(kWidth, kHeight), bench::Clock::fake);
  screen.frame();
  const FrameStats full = screen.binding().lastFrame();
  screen.view.dispatchPointer(mouseAt(PointerPhase::add, buttonCentre(0)));
  screen.frame();

  int i = 0;
  double pixels = 0, paints = 0, steps = 0;
  for (auto _ : state) {
    i = (i + 1) % kButtons;
    screen.view.dispatchPointer(mouseAt(PointerPhase::hover, buttonCentre(i)));
    screen.frame();
    benchmark::DoNotOptimize(screen.pixels().data());
    const FrameStats& s = screen.binding().lastFrame();
    if (i == 0) continue;  // the jump back from the last button to the first spans the row
    pixels += s.repainted.width() * s.repainted.height();
    paints += s.paints;
    ++steps;
  }
  const double fullPixels = full.repainted.width() * full.repainted.height();
  state.counters["repaintedPixelsPerStep"] = pixels / steps;
  state.counters["fullFramePixels"] = fullPixels;
  state.counters["buttonsRepaintedPerStep"] = pixels / steps / (40.0 * 40.0);
  state.counters["paintsPerStep"] = paints / steps;
  state.counters["fullFramePaints"] = full.paints;
}
BENCHMARK(BM_HoverAlongIconButtons)->Unit(benchmark::kMicrosecond);

void BM_FullFrameOfIconButtons(benchmark::State& state) {
  const ComponentRef app = row();
  for (auto _ : state) bench::fullFrame(app, bench::metrics(kWidth, kHeight), bench::Clock::fake);
}
BENCHMARK(BM_FullFrameOfIconButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
