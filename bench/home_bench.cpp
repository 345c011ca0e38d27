// The app's home screen at 1280 x 720: a full frame (build, layout, paint, raster), a frame in
// which nothing changed (no raster work at all), and a resize by one pixel, which lays the
// screen out again and paints it whole.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "bench_app.h"
#include "bench_fonts.h"
#include "engine/components/binding/binding.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/runtime/event_loop.h"

namespace {

using namespace ve;

void BM_HomeFullFrame(benchmark::State& state) {
  EventLoop loop;
  ComponentRef app = make<vorna_app::RemoteControlApp>();
  for (auto _ : state) {
    PixelBuffer target;
    auto binding = std::make_unique<Binding>(loop, benchFonts(), benchMetrics());
    binding->attachRootComponent(app);
    Rect dirty;
    binding->paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
    state.PauseTiming();
    reportFrame(state, *binding);
    binding.reset();
    loop.runMicrotasks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HomeFullFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeUnchangedFrame(benchmark::State& state) {
  EventLoop loop;
  Binding binding(loop, benchFonts(), benchMetrics());
  binding.attachRootComponent(make<vorna_app::RemoteControlApp>());
  PixelBuffer target;
  Rect dirty;
  binding.paint(target, &dirty);
  loop.runMicrotasks();
  binding.paint(target, &dirty);
  bool drew = false;
  for (auto _ : state) {
    drew = binding.paint(target, &dirty);
    benchmark::DoNotOptimize(drew);
  }
  state.counters["drew"] = drew;
  reportFrame(state, binding);
}
BENCHMARK(BM_HomeUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeResizeByOnePixel(benchmark::State& state) {
  EventLoop loop;
  Binding binding(loop, benchFonts(), benchMetrics());
  binding.attachRootComponent(make<vorna_app::RemoteControlApp>());
  PixelBuffer target;
  Rect dirty;
  binding.paint(target, &dirty);
  loop.runMicrotasks();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    binding.setMetrics(benchMetrics(wide ? 1281 : 1280));
    binding.paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
  }
  reportFrame(state, binding);
}
BENCHMARK(BM_HomeResizeByOnePixel)->Unit(benchmark::kMicrosecond);

}  // namespace
