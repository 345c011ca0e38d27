// A notification banner over the app's home screen at 1280 x 720: a full frame of that screen
// (the home screen's first frame and the frame that puts the banner up) against one tick of
// the banner's countdown that changes its figures (build, layout, paint, raster), which should
// repaint only the figures' area.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "bench_support.h"
#include "packages/vorna_ui/src/notification_bar.h"

namespace {

using namespace ve;
using namespace std::chrono_literals;

// Two texts of 40 characters or more: 4000 ms each, so the figures change at 1, 2 and 3 s.
const std::string kTexts[] = {"The list was refreshed a moment ago, all is well.",
                              "Remote control works on Android phones only, sorry."};

void showBanner(bench::Screen& screen, const std::string& text) {
  vorna_ui::NotificationBar::show(*bench::findComponent<vorna_app::RemoteControlHome>(screen.root()), text);
}

void BM_BannerScreenFullFrame(benchmark::State& state) {
  ComponentRef app = make<vorna_app::RemoteControlApp>();
  for (auto _ : state) {
    std::unique_ptr<bench::Screen> screen = bench::fullFrame(app, bench::metrics(), bench::Clock::fake);
    showBanner(*screen, kTexts[0]);
    screen->frame();
    benchmark::DoNotOptimize(screen->pixels().data());
    state.PauseTiming();
    bench::reportFrame(state, screen->binding().lastFrame());
    screen.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BannerScreenFullFrame)->Unit(benchmark::kMicrosecond);

// Each tick's frame is drawn by the session's loop as its timer runs, as a host draws it.
void BM_CountdownTick(benchmark::State& state) {
  bench::Screen screen(make<vorna_app::RemoteControlApp>(), bench::metrics(), bench::Clock::fake);
  screen.content->keepLastDrawn = true;
  screen.frame();
  screen.loop().runMicrotasks();
  int shown = 0;
  int ticksLeft = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (ticksLeft == 0) {  // a fresh banner, its figures at 4s
      showBanner(screen, kTexts[shown++ % 2]);
      screen.frame();
      ticksLeft = 3;
    }
    // The three ticks that only take time off.
    screen.loop().advance(750ms);
    state.ResumeTiming();

    screen.loop().advance(250ms);
    benchmark::DoNotOptimize(screen.pixels().data());
    --ticksLeft;
  }
  bench::reportFrame(state, screen.content->lastDrawn);  // of the last tick
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMicrosecond);

}  // namespace
