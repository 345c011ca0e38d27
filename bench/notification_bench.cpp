// A notification banner over the app's home screen at 1280 x 720: a full frame of that screen
// (the home screen's first frame and the frame that puts the banner up) against one tick of
// the banner's countdown that changes its figures (build, layout, paint, raster), which should
// repaint only the figures' area.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "bench_app.h"
#include "bench_fonts.h"
#include "engine/components/binding/binding.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/runtime/event_loop.h"
#include "packages/vorna_ui/src/notification_bar.h"

namespace {

using namespace ve;
using namespace std::chrono_literals;

// Two texts of 40 characters or more: 4000 ms each, so the figures change at 1, 2 and 3 s.
const std::string kTexts[] = {"The list was refreshed a moment ago, all is well.",
                              "Remote control works on Android phones only, sorry."};

void BM_BannerScreenFullFrame(benchmark::State& state) {
  EventLoop loop(std::make_unique<FakeClock>());
  ComponentRef app = make<vorna_app::RemoteControlApp>();
  for (auto _ : state) {
    PixelBuffer target;
    auto binding = std::make_unique<Binding>(loop, benchFonts(), benchMetrics());
    binding->attachRootComponent(app);
    Rect dirty;
    binding->paint(target, &dirty);
    vorna_ui::NotificationBar::show(*homeElement(*binding->rootElement()), kTexts[0]);
    binding->paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
    state.PauseTiming();
    reportFrame(state, *binding);
    binding.reset();
    loop.runMicrotasks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BannerScreenFullFrame)->Unit(benchmark::kMicrosecond);

void BM_CountdownTick(benchmark::State& state) {
  EventLoop loop(std::make_unique<FakeClock>());
  Binding binding(loop, benchFonts(), benchMetrics());
  binding.attachRootComponent(make<vorna_app::RemoteControlApp>());
  PixelBuffer target;
  Rect dirty;
  binding.paint(target, &dirty);
  loop.runMicrotasks();
  int shown = 0;
  int ticksLeft = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (ticksLeft == 0) {  // a fresh banner, its figures at 4s
      vorna_ui::NotificationBar::show(*homeElement(*binding.rootElement()), kTexts[shown++ % 2]);
      binding.paint(target, &dirty);
      ticksLeft = 3;
    }
    // The three ticks that only take time off.
    loop.advance(750ms);
    binding.paint(target, &dirty);
    state.ResumeTiming();

    loop.advance(250ms);
    binding.paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
    --ticksLeft;
  }
  reportFrame(state, binding);  // of the last tick
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMicrosecond);

}  // namespace
