// The app's home screen at 1280 x 720: a full frame (build, layout, paint, raster), a frame in
// which nothing changed (no raster work at all), and a resize by one pixel, which lays the
// screen out again and paints it whole.
#include <benchmark/benchmark.h>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "bench_support.h"

namespace {

using namespace ve;

void BM_HomeFullFrame(benchmark::State& state) {
  bench::runFullFrames(state, make<vorna_app::RemoteControlApp>(), bench::metrics(),
                       [&](bench::Screen& screen) { bench::reportFrame(state, screen.binding().lastFrame()); });
}
BENCHMARK(BM_HomeFullFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeUnchangedFrame(benchmark::State& state) {
  bench::Screen screen(make<vorna_app::RemoteControlApp>());
  screen.frame();
  screen.loop().runMicrotasks();
  screen.frame();
  bool drew = false;
  for (auto _ : state) {
    drew = screen.frame();
    benchmark::DoNotOptimize(drew);
  }
  state.counters["drew"] = drew;
  bench::reportFrame(state, screen.binding().lastFrame());
}
BENCHMARK(BM_HomeUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeResizeByOnePixel(benchmark::State& state) {
  bench::Screen screen(make<vorna_app::RemoteControlApp>());
  screen.frame();
  screen.loop().runMicrotasks();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    screen.view.setMetrics(bench::metrics(wide ? 1281 : 1280));
    screen.frame();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
  bench::reportFrame(state, screen.binding().lastFrame());
}
BENCHMARK(BM_HomeResizeByOnePixel)->Unit(benchmark::kMicrosecond);

}  // namespace
